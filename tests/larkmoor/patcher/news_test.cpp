/*
 * Loads a page from disk into the system's browser control inside a real dialog window, and checks
 * the fallback where no system window exists. The page arrives while the dialog runs its message
 * loop, so the test hands the dialog a condition, which each tick polls until it holds or time
 * runs out.
 */
#include "larkmoor/patcher/news_view.h"
#include "os/clock.h"
#include "os/files.h"
#include "support/folders.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace vantorel::larkmoor {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::StartsWith;

/// A dialog that serves its messages until `done` holds or ten seconds have passed.
class Dialog : public dialog::Window {
public:
    Dialog() : Window("News", 530, 405) {}

    void serveUntil(std::function<bool()> done) {
        done_ = std::move(done);
        // The limit turns a page that never loads into a failed expectation after the loop instead
        // of a test that hangs.
        end_ = os::steadyMilliseconds() + 10'000;
        setTick(10);
        run();
    }

private:
    void onPaint(dialog::Picture&) override {}
    void onTick() override {
        if (done_() || os::steadyMilliseconds() > end_)
            close();
    }

    std::function<bool()> done_;
    int64_t end_ = 0;
};

TEST(NewsView, TheSystemsBrowserControlShowsThePageInPlace) {
    Dialog dialog;
    const test::TemporaryFolder folder;
    os::writeFile(folder / "news.html", asBytes("<p>The Winter Cup has begun</p>"));
    auto control = os::BrowserControl::create(dialog.systemWindow(), 15, 40, 500, 230);
    if (!dialog.systemWindow()) {
        // The text view stands in.
        EXPECT_FALSE(control);
        CWebBrowser news;
        news.CreateInDialog(dialog);
        EXPECT_FALSE(news.hasBrowserControl());
        return;
    }
    ASSERT_TRUE(control);
    EXPECT_EQ(control->locationUrl(), "");
    // Systems write a file's address with either separator.
    const auto forward = [](std::string path) {
        std::ranges::replace(path, '\\', '/');
        return path;
    };
    // Both sides pass through the same conversion, so a path with backslashes still matches the
    // address the control reports.
    const std::string page = forward(folder / "news.html");
    ASSERT_TRUE(control->navigate("file:///" + page));
    // The address was empty before navigating, so a filled one shows that the control took the
    // page.
    dialog.serveUntil([&] { return !control->locationUrl().empty(); });
    EXPECT_THAT(forward(control->locationUrl()), AllOf(StartsWith("file://"), EndsWith(page)));
}

}  // namespace
}  // namespace vantorel::larkmoor

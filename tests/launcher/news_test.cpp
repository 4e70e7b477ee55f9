/*
 * Checks how the news text is broken into lines, narrowed by a picture and scrolled. The fixture
 * supplies a memory device context with a bitmap as canvas. Text and picture belong to news_panel
 * and outlive a test, so SetUp clears the picture.
 */
#include "launcher/news_panel.h"
#include "launcher/window_globals.h"

#include <gmock/gmock.h>

namespace vantorel::launcher {
namespace {

std::string repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

/// A picture of the window's size to lay the news out in, as the window's paint does.
struct News : testing::Test {
    void SetUp() override {
        if (!window_globals.font_normal)
            create_fonts();
        news_panel::set_picture(nullptr);
        context = os::CreateCompatibleDC(nullptr);
        canvas = os::CreateCompatibleBitmap(context, 528, 402);
        before = os::SelectObject(context, canvas);
    }
    void TearDown() override {
        // A bitmap cannot be deleted while it is selected into a device context, so the former one
        // goes back first.
        os::SelectObject(context, before);
        os::DeleteObject(canvas);
        os::DeleteDC(context);
    }

    void paint() { news_panel::paint(context); }
    int32_t width(const std::u16string& text) {
        os::SelectObject(context, window_globals.font_normal);
        os::SIZE size{};
        os::GetTextExtentPoint32W(context, text.data(), int32_t(text.size()), &size);
        return size.cx;
    }

    os::HDC context = nullptr;
    os::HBITMAP canvas = nullptr;
    os::HGDIOBJ before = nullptr;
};

TEST_F(News, HeadingsBlankLinesAndLongWords) {
    const std::string word(200, 'w');
    // The first line is the title and does not appear among the lines. Two number signs and a
    // space make a heading, an overlong word stays whole on its own line, and blank lines at the
    // end are dropped.
    news_panel::set_text("Title\n## Head\r\n##no\n# x\n## \n\na " + word + " b\n\n\r\n");
    EXPECT_THAT(news_panel::lines(context),
                testing::ElementsAre(news_line{u"Head", true}, news_line{u"##no"}, news_line{u"# x"},
                                     news_line{u"", true}, news_line{u""}, news_line{u"a"},
                                     news_line{std::u16string(200, u'w')}, news_line{u"b"}));
}

TEST_F(News, APictureNarrowsTheColumn) {
    news_panel::set_text("Title\n" + repeated("word ", 100));
    const auto widest = [&] { return width(news_panel::lines(context)[0].text); };
    EXPECT_THAT(widest(), testing::AllOf(testing::Gt(430), testing::Le(465)));
    news_panel::set_picture(os::CreateCompatibleBitmap(context, 1, 1));
    EXPECT_THAT(widest(), testing::AllOf(testing::Gt(200), testing::Le(236)));
    news_panel::set_picture(nullptr);
}

TEST_F(News, ScrollsThreeLinesANotchWithinItsText) {
    // The title takes one of the 14 lines; the other 13 fit, so nothing scrolls and there is no
    // thumb.
    news_panel::set_text(repeated("line\n", 14));
    paint();
    news_panel::scroll_by(-1);
    EXPECT_EQ(news_panel::first_line(), 0);
    EXPECT_FALSE(news_panel::thumb(13));

    news_panel::set_text(repeated("line\n", 101));
    paint();
    news_panel::scroll_by(-1);
    EXPECT_EQ(news_panel::first_line(), 3);
    // This asks for 300 lines; the 100 lines less the 13 visible ones stop it at 87.
    news_panel::scroll_by(-100);
    EXPECT_EQ(news_panel::first_line(), 87);
    EXPECT_THAT(news_panel::thumb(101).value(), testing::FieldsAre(497, 262 - 23, 500, 262));

    news_panel::set_text(repeated("line\n", 500));
    paint();
    news_panel::scroll_by(-1000);
    // In proportion to the 23 for 101 lines this would be less than 5, so 12 is the lower bound.
    EXPECT_EQ(news_panel::thumb(500).value().height(), 12);
}

}  // namespace
}  // namespace vantorel::launcher

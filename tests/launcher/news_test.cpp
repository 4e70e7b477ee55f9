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

struct News : testing::Test {
    void SetUp() override { window_globals.news_bitmap.reset(); }
};

/// Lays the news out as the window's paint does.
void paint() {
    dialog::Picture window(528, 402);
    news_panel::paint(window);
}

TEST_F(News, HeadingsBlankLinesAndLongWords) {
    news_panel news;
    const std::string word(200, 'w');
    news.set_text("Title\n## Head\r\n##no\n\na " + word + " b\n\n\r\n");
    EXPECT_THAT(news.lines(), testing::ElementsAre(news_line{"Head", true}, news_line{"##no"}, news_line{""},
                                                   news_line{"a"}, news_line{word}, news_line{"b"}));
}

TEST_F(News, APictureNarrowsTheColumn) {
    news_panel news;
    news.set_text("Title\n" + repeated("word ", 100));
    const auto widest = [&] { return dialog::textWidth(news.lines()[0].text, {11}); };
    EXPECT_THAT(widest(), testing::AllOf(testing::Gt(430), testing::Le(465)));
    news.set_picture(dialog::Picture(1, 1));
    EXPECT_THAT(widest(), testing::AllOf(testing::Gt(200), testing::Le(236)));
}

TEST_F(News, ScrollsThreeLinesANotchWithinItsText) {
    news_panel news;
    news.set_text(repeated("line\n", 14));
    paint();
    news.scroll_by(-1);
    EXPECT_EQ(news.first_line(), 0);
    EXPECT_FALSE(news.thumb(13));

    news.set_text(repeated("line\n", 101));
    paint();
    news.scroll_by(-1);
    EXPECT_EQ(news.first_line(), 3);
    news.scroll_by(-100);
    EXPECT_EQ(news.first_line(), 87);
    EXPECT_THAT(news.thumb(101).value(), testing::FieldsAre(497, 262 - 23, 500, 262));
}

}  // namespace
}  // namespace vantorel::launcher

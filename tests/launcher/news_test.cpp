#include "launcher/news_panel.h"

#include <gmock/gmock.h>

namespace vantorel::launcher {
namespace {

std::string repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

TEST(News, HeadingsBlankLinesAndLongWords) {
    NewsPanel news;
    const std::string word(200, 'w');
    news.setText("Title\n## Head\r\n##no\n\na " + word + " b\n\n\r\n");
    EXPECT_THAT(news.lines(), testing::ElementsAre(NewsLine{"Head", true}, NewsLine{"##no"}, NewsLine{""},
                                                   NewsLine{"a"}, NewsLine{word}, NewsLine{"b"}));
}

TEST(News, APictureNarrowsTheColumn) {
    NewsPanel news;
    news.setText("Title\n" + repeated("word ", 100));
    const auto widest = [&] { return dialog::textWidth(news.lines()[0].text, {11}); };
    EXPECT_THAT(widest(), testing::AllOf(testing::Gt(430), testing::Le(465)));
    news.setPicture(dialog::Picture(1, 1));
    EXPECT_THAT(widest(), testing::AllOf(testing::Gt(200), testing::Le(236)));
}

TEST(News, ScrollsThreeLinesANotchWithinItsText) {
    NewsPanel news;
    news.setText(repeated("line\n", 14));
    news.scrollBy(-1);
    EXPECT_EQ(news.firstLine(), 0);
    EXPECT_FALSE(news.thumb());

    news.setText(repeated("line\n", 101));
    news.scrollBy(-1);
    EXPECT_EQ(news.firstLine(), 3);
    news.scrollBy(-100);
    EXPECT_EQ(news.firstLine(), 87);
    EXPECT_THAT(news.thumb().value(), testing::FieldsAre(497, 262 - 23, 500, 262));
}

}  // namespace
}  // namespace vantorel::launcher

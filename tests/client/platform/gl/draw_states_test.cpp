// The sets of draw states that the game records, and their draws at a loading screen.

#include "client/host/frame_work.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/draw_states.h"
#include "os/files.h"
#include "os/process.h"
#include "os/text.h"
#include "scene.h"
#include "support/folders.h"

namespace vantorel {
namespace {

class DrawStates : public Scene {
protected:
    /// A set of states that no other test draws with: the colours' maximum, over what is there.
    void drawTheSquare(uint32_t writtenChannels = D3DCOLORWRITEENABLE_ALL) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
        device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_MAX);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_COLORWRITEENABLE, writtenChannels);
        fill(patch, 0xff2080c0);
        device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_ALL);
        device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    }

    /// The lines that the draws in `drawing` added to a record.
    template <class Drawing>
    std::vector<std::string> recorded(Drawing drawing) {
        const test::TemporaryFolder folder;
        const std::string file = folder / "states.txt";
        os::setEnvironment("VANTOREL_RECORD_DRAW_STATES", file);
        drawing();
        os::setEnvironment("VANTOREL_RECORD_DRAW_STATES", "");
        const std::string text = os::readTextFile(file).value_or("");
        std::vector<std::string> lines;
        for (std::string_view line : split(text, '\n'))
            if (!line.empty())
                lines.emplace_back(line);
        return lines;
    }
};

// A set recorded at its first draw reads back as it was; drawn with at a loading screen, it changes no
// pixel, and the frame that then draws with it first makes nothing new. While the game records, it draws
// with no recorded set beforehand, so that the record holds every set that it draws with.
TEST_F(DrawStates, RecordedAtTheFirstDrawAndDrawnWithBeforeTheNext) {
    clear();
    const std::vector<std::string> lines = recorded([&] {
        drawTheSquare();
        drawTheSquare();
    });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], gl::drawStatesHeading());
    const std::string text = lines[0] + '\n' + lines[1] + '\n';
    std::vector<gl::DrawStates> sets = gl::readDrawStates(text);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(gl::drawStatesLine(sets[0]), lines[1]);

    // The same set with the alpha left unwritten, which nothing has drawn with yet.
    sets[0].pipeline.colourMask &= ~uint32_t{D3DCOLORWRITEENABLE_ALPHA};
    const std::string unseen = gl::drawStatesHeading() + '\n' + gl::drawStatesLine(sets[0]) + '\n';
    clear();
    drawTheSquare();
    const DecodedImage before = frame();
    clear();
    drawTheSquare();
    frameWork = {};
    // A recording keeps what the game draws with by itself.
    EXPECT_TRUE(recorded([&] { backendRehearseDraws(unseen); }).empty());
    EXPECT_EQ(frameWork.drawStatesMade, 0u);
    backendRehearseDraws(unseen);
    EXPECT_EQ(frameWork.drawStatesMade, 1u);
    EXPECT_EQ(frame().pixels, before.pixels);

    clear();
    frameWork = {};
    drawTheSquare(D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE);
    EXPECT_EQ(frameWork.drawStatesMade, 0u);
    EXPECT_THAT(frame().at(1, 1), IsAbout(0xff2080c0));
}

// A record of another build, or a line that is not a whole set as it was written, gives nothing, and
// the lines around it are kept.
TEST_F(DrawStates, LeavesOutWhatDoesNotReadAsItWasWritten) {
    clear();
    const std::vector<std::string> lines = recorded([&] { drawTheSquare(D3DCOLORWRITEENABLE_RED); });
    ASSERT_EQ(lines.size(), 2u);
    const std::string& heading = lines[0];
    const std::string& line = lines[1];
    const size_t lastWord = line.rfind(' ');
    struct Case {
        const char* what;
        std::string text;
        size_t sets;
    };
    const Case cases[] = {
        {"as written", heading + '\n' + line + '\n', 1},
        {"without a line end", heading + '\n' + line, 1},
        {"with carriage returns", heading + "\r\n" + line + "\r\n", 1},
        {"another build's", "draw states 0 1\n" + line + '\n', 0},
        {"no heading", line + '\n', 0},
        {"a word changed", heading + '\n' + (line[0] == '1' ? '2' : '1') + line.substr(1) + '\n', 0},
        {"cut short", heading + '\n' + line.substr(0, lastWord) + '\n', 0},
        {"not a number", heading + '\n' + line + "x\n", 0},
        {"between empty and broken lines", heading + "\n\nzz\n" + line + "\n\n", 1},
        {"empty", "", 0},
    };
    for (const Case& tried : cases)
        EXPECT_EQ(gl::readDrawStates(tried.text).size(), tried.sets) << tried.what;
}

}  // namespace
}  // namespace vantorel

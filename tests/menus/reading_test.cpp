#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/ui/scroll_view.hpp"
#include "tests/support/menu_fixture.hpp"

namespace {

// The texts for grown-ups, drawn in the game's font, at the screen shapes the game meets.
class Reading : public MenuRun, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void beforeScene() override {
        world_->setService<eng::TextRasterizer>(&text_);
        world_->setScreenSize(GetParam().first, GetParam().second);
    }
    void SetUp() override {
        MenuRun::SetUp();
        frames(40);  // the consent dialog pops in
    }
    static std::string font(const char* file) {
        return std::string(VARNIQUE_TEST_RES_DIR) + "/Fonts/" + file;
    }

    // What a parent reads in the view at `path`: headings over short paragraphs, none smaller
    // than 32 design units, and every line reachable by scrolling.
    void readable(const std::string& path) {
        SCOPED_TRACE(path);
        eng::Object* view = find(path);
        ASSERT_TRUE(view);
        eng::Object* column = view->child(0);
        ASSERT_TRUE(column && column->childCount() >= 2);
        auto* first = column->child(0)->getComponent<eng::ui::Label>();
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->bold) << "it opens on a heading";
        for (eng::Object* line : column->children()) {
            auto* l = line->getComponent<eng::ui::Label>();
            ASSERT_TRUE(l);
            EXPECT_GE(l->fontSize * line->worldScale().y, 32) << line->name();
            EXPECT_LE(l->text.size(), 200u) << line->name() << " is no short paragraph";
            EXPECT_GT(l->size.y, 20) << line->name() << " was drawn";
        }
        auto* scroll = view->getComponent<eng::ui::ScrollView>();
        ASSERT_TRUE(scroll);
        const eng::Rect seen = scroll->view(), all = scroll->contentBounds();
        EXPECT_NEAR(all.y + all.h, seen.y + seen.h, 30) << "the text starts at the top of its view";
        EXPECT_GE(all.x, seen.x) << "no line is cut at the sides";
        EXPECT_LE(all.x + all.w, seen.x + seen.w);
        // Pushed up as far as a finger goes and let go, the view shows the last line.
        scroll->beginDrag();
        for (int i = 0; i < 20; ++i) {
            scroll->drag({0, 200});
            frames(1);
        }
        scroll->endDrag();
        seconds(2);
        const eng::Rect end = scroll->contentBounds(), shown = scroll->view();
        EXPECT_GE(end.y, shown.y - 2) << "the last line comes into view";
        EXPECT_LE(end.y + end.h, shown.y + shown.h + end.h) << "and the text stays in its view";
    }

    eng::SdlTextRasterizer text_{font("ComicNeue-Regular.otf"), font("ComicNeue-Bold.otf")};
};

TEST_P(Reading, TheConsentAndThePrivacyPolicyReadWell) {
    readable("GDPRConsent/Dialog/PanelContainer/Text");
    agree();
    click("MainMenuPanel/TopRight/PrivacyButton");
    frames(30);
    readable("PrivacyPolicyPanel/Policy/Text");
}

INSTANTIATE_TEST_SUITE_P(Screens, Reading,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{2048, 1536},
                                           std::pair{1280, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace

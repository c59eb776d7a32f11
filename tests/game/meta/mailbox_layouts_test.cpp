// The mailbox's layouts, as the game ships them, hold what its dialogs ask
// for; a row fits in its 130-pixel slot.

#include "dialog_test_env.h"
#include "engine/ui/layout_reader.h"
#include "game/meta/cMailBoxDialog.h"
#include "game/meta/cMailInfoDialog.h"
#include "layout_check.h"

using K = engine::WidgetKind;

class MailBoxLayouts : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        engine::FileUtils::instance().setSearchPaths({std::string(LAWN_SOURCE_DIR) + "/res"});
    }
};

TEST_F(MailBoxLayouts, TheDialogsHaveTheirTimelinesAndWidgets) {
    checkDialogLayout(cMailBoxDialog::LAYOUT, {{"scrollBar", K::ScrollView},
                                               {"btnResume", K::Button},
                                               {"[s]NO_MAIL", K::TextBitmap},
                                               {"[s]MAILBOX", K::TextBitmap}});
    checkDialogLayout(cMailInfoDialog::LAYOUT,
                      {{"scrollBar", K::ScrollView}, {"lbContent", K::TextBitmap}, {"btnResume", K::Button}});
}

TEST_F(MailBoxLayouts, EachRowHasItsTitleAndButtonInsideItsSlot) {
    const std::pair<const char*, const char*> rows[] = {{cMailBoxDialog::GIFT_ROW, "btnClaim"},
                                                        {cMailBoxDialog::MESSAGE_ROW, "btnRead"}};
    for (const auto& [file, button] : rows) {
        SCOPED_TRACE(file);
        engine::RefPtr<engine::Widget> row(engine::LayoutReader::loadWidget(file));
        ASSERT_TRUE(row);
        EXPECT_LE(row->size().height, cMailBoxDialog::ROW_HEIGHT);
        EXPECT_LE(row->size().width, cMailBoxDialog::LIST_WIDTH);
        engine::Widget* title = widget(row.get(), "lbTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->kind(), K::TextBitmap);
        engine::Widget* b = widget(row.get(), button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->kind(), K::Button);
        EXPECT_NE(b->parent(), nullptr);
        EXPECT_EQ(b->parent()->parent(), row.get()) << "the claimed row is the button's parent's parent";
    }
}

#include <gtest/gtest.h>

#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>

#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

// A screen may hold its components by value or make them with new; either way the form owns them,
// and they must come down in any order without touching each other's freed parts.

namespace {

using namespace ui;
using ui::testing::UiTest;

class GridOwnership : public UiTest {};

struct MemberGrid : Form {
    MemberGrid() : Form(nullptr, "F_MemberGrid") {}
    DBGrid Grid{this, "DBGrid1", this};
};

// The panel (held by value) goes before the grid made with new inside it.
struct MemberPanelNewGrid : Form {
    MemberPanelNewGrid() : Form(nullptr, "F_MemberPanel") { new DBGrid(this, "DBGrid1", &Panel1); }
    Panel Panel1{this, "Panel1", this};
};

struct NewPanelMemberGrid : Form {
    NewPanelMemberGrid() : Form(nullptr, "F_NewPanel"), Panel1(new Panel(this, "Panel1", this)) {}
    Panel* Panel1;
    DBGrid Grid{this, "DBGrid1", Panel1};
};

TEST_F(GridOwnership, ScreensHoldingTheGridEitherWayComeDown) {
    struct Case {
        const char* name;
        std::function<Form*()> make;
    };
    const Case cases[] = {
        {"grid by value", [] { return new MemberGrid; }},
        {"panel by value, grid with new", [] { return new MemberPanelNewGrid; }},
        {"panel with new, grid by value", [] { return new NewPanelMemberGrid; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted, and freed as the screens close themselves.
        for (bool viaFree : {false, true}) {
            Form* f = c.make();
            f->Show();
            auto* grid = f->Find<DBGrid>("DBGrid1");
            ASSERT_NE(grid, nullptr);
            QPointer<QTableView> table = grid->Core()->Table();
            if (viaFree)
                f->Free();
            else
                delete f;
            EXPECT_TRUE(table.isNull());
        }
    }
}

TEST_F(GridOwnership, ChildControlKeepsItsWidgetWhenItsParentGoesFirst) {
    Form form(nullptr, "F_Ordem");
    auto* panel = new Panel(&form, "Panel1", &form);
    auto* grid = new DBGrid(&form, "DBGrid1", panel);
    QPointer<QWidget> widget = grid->Widget();
    panel->Free();
    ASSERT_FALSE(widget.isNull());
    EXPECT_EQ(grid->Parent(), nullptr);
    EXPECT_EQ(grid->Core(), widget.data());
    grid->SetParent(&form);  // still usable: placed again on the form
    EXPECT_EQ(widget->window(), form.Widget());
    grid->Free();
    EXPECT_TRUE(widget.isNull());
}

}  // namespace

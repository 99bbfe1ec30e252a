#include <gtest/gtest.h>

#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>

#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

// A screen may hold its components by value or make them with new; either way the form owns them,
// and they must come down in any order without touching each other's freed parts.

namespace {

using namespace ui;
using ui::testing::UiTest;

class GridOwnership : public UiTest {};

// A screen and the table its grid shows.
struct Screen : Form {
    explicit Screen(const QString& name) : Form(nullptr, name) {}
    virtual QTableView* Table() = 0;
};

struct MemberGrid : Screen {
    MemberGrid() : Screen("F_MemberGrid") {}
    QTableView* Table() override { return Grid.Core()->Table(); }
    DBGrid Grid{this, "DBGrid1", this};
};

// The panel (held by value) goes before the grid made with new inside it.
struct MemberPanelNewGrid : Screen {
    MemberPanelNewGrid() : Screen("F_MemberPanel") { Grid = new DBGrid(this, "DBGrid1", &Panel1); }
    QTableView* Table() override { return Grid->Core()->Table(); }
    Panel Panel1{this, "Panel1", this};
    DBGrid* Grid;
};

struct NewPanelMemberGrid : Screen {
    NewPanelMemberGrid() : Screen("F_NewPanel"), Panel1(new Panel(this, "Panel1", this)) {}
    QTableView* Table() override { return Grid.Core()->Table(); }
    Panel* Panel1;
    DBGrid Grid{this, "DBGrid1", Panel1};
};

// The banded grid: its view held by value, the grid inside a panel held by value.
struct MemberView : Screen {
    MemberView() : Screen("F_MemberView") {
        auto* grid = new cxGrid(this, "cxGrid1", &Panel1);
        grid->Levels()->Add("cxGrid1Level1")->SetGridView(&View);
        View.CreateColumn()->DataBinding.FieldName = "PEDIDO";
    }
    QTableView* Table() override { return View.Core()->Table(); }
    Panel Panel1{this, "Panel1", this};
    GridTableView View{this, "cxGrid1DBTableView1"};
};

TEST_F(GridOwnership, ScreensHoldingTheGridEitherWayComeDown) {
    struct Case {
        const char* name;
        std::function<Screen*()> make;
    };
    const Case cases[] = {
        {"grid by value", [] { return new MemberGrid; }},
        {"panel by value, grid with new", [] { return new MemberPanelNewGrid; }},
        {"panel with new, grid by value", [] { return new NewPanelMemberGrid; }},
        {"view and panel by value, banded grid with new", [] { return new MemberView; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted, and freed as the screens close themselves.
        for (bool viaFree : {false, true}) {
            Screen* f = c.make();
            f->Show();
            QPointer<QTableView> table = f->Table();
            ASSERT_FALSE(table.isNull());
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

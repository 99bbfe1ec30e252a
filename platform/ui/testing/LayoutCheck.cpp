// The layout check of rendered screens: what a clerk would see as a fault in the picture.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace ui::testing {

namespace {

// Gives left and top, then the size: a rectangle at 8,16 that is 75 wide and 25 high reads "[8,16
// 75x25]".
QString RectText(const QRect& r) {
    return QStringLiteral("[%1,%2 %3x%4]").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

QString SizeText(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// A control as the screen's code places it: its name, class and bounds in its parent.
QString Describe(const Control* c) {
    // Reads the widget's geometry without a null test, so it is for controls that Shown has
    // already accepted. The three texts go into one arg call, so a percent sign inside a name is
    // not taken for a place marker.
    QString name = c->Name().isEmpty() ? QStringLiteral("(unnamed)") : c->Name();
    return QStringLiteral("%1 (%2) %3").arg(name, c->ClassName(), RectText(c->Widget()->geometry()));
}

// Brings a widget's bounds into the coordinates of top, so that widgets with different Qt parents
// can be compared. mapTo needs top to be the widget itself or one of its ancestors.
QRect InForm(const QWidget* w, const QWidget* top) {
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// Lays the widgets out as showing or grabbing the form would: the moves and resizes a hidden widget
// still has pending (a page control places its tabs and pages there), then the Qt layouts (radio
// groups' items).
void LayOut(QWidget* w) {
    // The flag is cleared before the event is sent, so a later show does not deliver the same move
    // again. Qt sets these flags when a hidden widget is moved or resized, and holds the events
    // back until it is shown.
    if (w->testAttribute(Qt::WA_PendingMoveEvent)) {
        w->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent e(w->pos(), w->pos());
        QCoreApplication::sendEvent(w, &e);
    }
    if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        // The old size is the invalid QSize(), as for a widget that never had a size, so a handler
        // comparing old and new sees a change.
        QResizeEvent e(w->size(), QSize());
        QCoreApplication::sendEvent(w, &e);
    }
    // Comes after the resize, so the layout divides the final size. The widget is finished before
    // its children are visited, because its resize handler and its layout may move them and leave
    // them events of their own.
    if (w->layout()) w->layout()->activate();
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow()) LayOut(child);
}

// Goes by the exact class name, case included, so a grid class with another name is not
// recognised. Inside asks this about the parent; a grid is still checked as a child of its own
// parent.
bool IsGrid(const Control* c) {
    const QString k = c->ClassName();
    return k == QLatin1String("TDBGrid") || k == QLatin1String("TcxGrid") || k == QLatin1String("TStringGrid");
}

// One pass over one form. Walk goes down the control tree, Overlaps compares the children of one
// parent, Inside and Caption look at one control, and every finding goes through Add into the
// caller's list. The form and the list are held by reference and must outlive the object; the form
// must have a widget.
class Checker {
  public:
    Checker(Form& form, QStringList& out) : form_(form), top_(form.Widget()), out_(out) {
        // Names are stored in lower case and Allowed lowers the names it is asked about, so an
        // exemption does not depend on how the screen spells them.
        for (const auto& [a, b] : form.AllowedOverlaps()) allowed_.push_back({a.toLower(), b.toLower()});
    }

    void Run() { Walk(&form_); }

  private:
    // isVisibleTo tells whether the widget would be seen if the form were shown, so a form that
    // was never shown can be checked. Controls hidden explicitly, or with an empty area, are
    // dropped.
    bool Shown(const Control* c) const {
        QWidget* w = c->Widget();
        return w && (w == top_ || w->isVisibleTo(top_)) && w->width() > 0 && w->height() > 0;
    }

    // The pair counts in either order. It is matched by name alone, so it holds wherever on the
    // form the two controls sit.
    bool Allowed(const Control* a, const Control* b) const {
        const QString x = a->Name().toLower(), y = b->Name().toLower();
        return std::any_of(allowed_.begin(), allowed_.end(), [&](const std::pair<QString, QString>& p) {
            return (p.first == x && p.second == y) || (p.first == y && p.second == x);
        });
    }

    // Builds "screen: rule: text". The class name identifies a screen, except for a plain TForm,
    // which many forms could share; there the object name is used.
    void Add(const QString& rule, const QString& text) {
        const QString screen = form_.ClassName() == QLatin1String("TForm") ? form_.Name() : form_.ClassName();
        out_ << QStringLiteral("%1: %2: %3").arg(screen, rule, text);
    }

    // A control that is not shown is left out with everything under it, since the recursion goes
    // through the shown children. The form enters as parent only, so its own caption and bounds
    // are not checked.
    void Walk(Control* parent) {
        std::vector<Control*> shown;
        for (Control* c : parent->Controls())
            if (Shown(c)) shown.push_back(c);
        Overlaps(parent, shown);
        for (Control* c : shown) {
            Inside(parent, c);
            Caption(c);
            Walk(c);
        }
    }

    // (a) Two visible siblings drawn over each other. A bevel is a frame drawn around its neighbours.
    void Overlaps(Control* parent, const std::vector<Control*>& shown) {
        // Starting j after i compares each pair once and never a control with itself. The test
        // takes the whole bounds, not the pixels drawn. Neighbours that only touch pass: [0,0
        // 50x20] ends at column 49 and [50,0 50x20] starts at 50. One pixel more on the first
        // gives an overlap.
        for (size_t i = 0; i < shown.size(); ++i) {
            if (dynamic_cast<Bevel*>(shown[i])) continue;
            const QRect ri = InForm(shown[i]->Widget(), top_);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (dynamic_cast<Bevel*>(shown[j]) || Allowed(shown[i], shown[j])) continue;
                if (!ri.intersects(InForm(shown[j]->Widget(), top_))) continue;
                Add(QStringLiteral("overlap"), QStringLiteral("%1 and %2 in %3")
                                                   .arg(Describe(shown[i]), Describe(shown[j]),
                                                        parent->Name().isEmpty() ? parent->ClassName() : parent->Name()));
            }
        }
    }

    // (b) A child cut by its parent: it must lie inside what its parent shows of it (the widgets
    // between them clip it too: a page's inner area, a group box's body). Scroll areas and grids
    // show their contents partly by design.
    void Inside(Control* parent, Control* c) {
        // A grid as parent ends the check before any rectangle is computed.
        if (IsGrid(parent)) return;
        QWidget* stop = parent->Widget();
        // Starts with the parent's whole rectangle and narrows it by each Qt widget between the
        // child and the parent. Climbing stops at the parent: where the parent itself is cut by
        // something further out, that is reported at the parent's own level and not again for each
        // child.
        QRect area = InForm(stop, top_);
        for (QWidget* w = c->Widget()->parentWidget(); w; w = w->parentWidget()) {
            // Tested before the stop below, so a parent that is itself a scroll area exempts its
            // children too. A scroll area further out than the parent does not.
            if (qobject_cast<QAbstractScrollArea*>(w)) return;
            area &= InForm(w, top_);
            if (w == stop || w == top_) break;
        }
        // contains accepts a child that fills the area exactly; one pixel beyond any side is a
        // fault.
        const QRect r = InForm(c->Widget(), top_);
        if (area.contains(r)) return;
        // The message gives the area in the parent's own coordinates, as the screen's code places
        // children. With the parent at 100,50 in the form, an area of [100,70 200x80] is reported
        // as [0,20 200x80].
        QRect local = area.translated(-InForm(stop, top_).topLeft());
        // For the form the message shows a rectangle starting at 0,0, because a window's geometry
        // carries its place on the desktop. Other parents show their bounds inside their own
        // parent.
        Add(QStringLiteral("outside parent"),
            QStringLiteral("%1 not inside %2 %3 (visible area %4)")
                .arg(Describe(c), parent->Name().isEmpty() ? parent->ClassName() : parent->Name(),
                     parent == &form_ ? RectText(QRect(QPoint(0, 0), stop->size())) : RectText(stop->geometry()),
                     RectText(local)));
    }

    // Shared wording for all caption faults: what names the part that is cut, needs is the
    // measured size and has the room found for it.
    void Cut(const Control* c, const QString& what, const QString& text, const QSize& needs, const QRect& has) {
        Add(QStringLiteral("caption cut"), QStringLiteral("%1 %2 \"%3\" needs %4, has %5")
                                               .arg(Describe(c), what, text, SizeText(needs), SizeText(has.size())));
    }

    // The size a caption takes in a widget's font ("&" marks shown as underlines, lines stacked).
    static QSize TextSize(const QWidget* w, const QString& text) {
        return w->fontMetrics().size(Qt::TextShowMnemonic, text);
    }

    // (c) A caption that does not fit its control.
    void Caption(Control* c) {
        // The tests run in order and the first match ends the method. TDBText is turned away by
        // class name before any widget test can match it. A panel is recognised by its control
        // class, as no widget type here stands for it. Controls that match nothing are not
        // measured.
        QWidget* w = c->Widget();
        if (c->ClassName() == QLatin1String("TDBText")) return;  // a field's value, not a caption
        if (auto* l = qobject_cast<QLabel*>(w)) return LabelCaption(c, l);
        if (auto* b = qobject_cast<QCheckBox*>(w)) return CheckCaption(c, b, QStyle::SE_CheckBoxContents);
        if (auto* b = qobject_cast<QRadioButton*>(w)) return CheckCaption(c, b, QStyle::SE_RadioButtonContents);
        if (auto* b = qobject_cast<QPushButton*>(w)) return PushCaption(c, b);
        if (auto* b = qobject_cast<QToolButton*>(w)) return ToolCaption(c, b);
        if (auto* g = qobject_cast<QGroupBox*>(w)) return GroupCaption(c, g);
        if (auto* t = qobject_cast<QTabWidget*>(w)) return TabCaptions(c, t);
        if (dynamic_cast<Panel*>(c)) return PanelCaption(c);
    }

    void LabelCaption(Control* c, QLabel* l) {
        const QString text = l->text();
        // Blank texts draw nothing that could be cut. Rich text is skipped because font metrics
        // would count its tags as visible characters.
        if (text.trimmed().isEmpty() || Qt::mightBeRichText(text)) return;
        // contentsRect already leaves out the frame, but not QLabel's own margin, which is taken
        // off here on all four sides.
        const QRect has = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        QSize needs;
        if (l->wordWrap()) {
            // Wraps at the width the label really has. The height of 100000 is there so that it
            // does not limit the result: the text takes as many lines as it needs and the height
            // is compared below. A single word wider than the label still shows up as too much
            // width.
            needs = l->fontMetrics().boundingRect(QRect(0, 0, has.width(), 100000), Qt::TextWordWrap, text).size();
        } else {
            // Without word wrap, lines break only at line feeds in the text.
            needs = l->fontMetrics().size(0, text);
        }
        // An exact fit passes: a text of 80x16 in a room of 80x16 is whole, one of 81x16 is cut.
        if (needs.width() > has.width() || needs.height() > has.height()) Cut(c, QStringLiteral("caption"), text, needs, has);
    }

    // Check boxes and radio buttons share this, differing in the style element that gives the room
    // beside the indicator. The style is asked for it because the indicator's size and spacing
    // belong to the style.
    void CheckCaption(Control* c, QAbstractButton* b, QStyle::SubElement contents) {
        if (b->text().isEmpty()) return;
        QStyleOptionButton opt;
        // initFrom copies the button's rectangle, state, direction and font metrics; without them
        // the style would work on an empty rectangle.
        opt.initFrom(b);
        opt.text = b->text();
        const QRect has = b->style()->subElementRect(contents, &opt, b);
        const QSize needs = TextSize(b, b->text());
        if (needs.width() > has.width() || needs.height() > has.height()) Cut(c, QStringLiteral("caption"), b->text(), needs, has);
    }

    void PushCaption(Control* c, QPushButton* b) {
        // A button with a glyph and no text is not measured at all.
        if (b->text().isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect has = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        QSize needs = TextSize(b, b->text());
        // Glyph and text are taken side by side with 4 pixels between them: a 16x16 icon beside a
        // text of 40x15 needs 60x16.
        if (!b->icon().isNull()) {
            needs.rwidth() += b->iconSize().width() + 4;
            needs.setHeight(std::max(needs.height(), b->iconSize().height()));
        }
        if (needs.width() > has.width() || needs.height() > has.height()) Cut(c, QStringLiteral("caption"), b->text(), needs, has);
    }

    void ToolCaption(Control* c, QToolButton* b) {
        // A part counts if it is set and the button's style does not rule it out: a text on an
        // icon-only button is not drawn beside the icon and is not measured. With neither part
        // there is nothing to check.
        const bool text = !b->text().isEmpty() && b->toolButtonStyle() != Qt::ToolButtonIconOnly;
        const bool icon = !b->icon().isNull() && b->toolButtonStyle() != Qt::ToolButtonTextOnly;
        if (!text && !icon) return;
        // The label is drawn inside the button's frame.
        const int fw = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const QRect has = b->rect().adjusted(fw, fw, -fw, -fw);
        const QSize t = text ? TextSize(b, b->text()) : QSize();
        const QSize i = icon ? b->iconSize() : QSize();
        // Under the icon, widths compete and heights add up; in the other styles it is the
        // reverse. A 24x24 icon with a text of 50x15 needs 50x43 when stacked and 78x24 side by
        // side, the 4 pixel gap included in both.
        QSize needs;
        if (text && icon && b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            needs = QSize(std::max(t.width(), i.width()), i.height() + 4 + t.height());
        else if (text && icon)
            needs = QSize(i.width() + 4 + t.width(), std::max(i.height(), t.height()));
        else
            needs = text ? t : i;
        // Where an icon is drawn the fault is named after the glyph, even when there is no text
        // and the quoted caption is empty.
        if (needs.width() > has.width() || needs.height() > has.height())
            Cut(c, icon ? QStringLiteral("glyph and caption") : QStringLiteral("caption"), b->text(), needs, has);
    }

    // Does two checks: the title of any group box, then the item buttons if the control is a radio
    // group. The items are Qt buttons inside the box that belong to the group control itself, so
    // they are measured here.
    void GroupCaption(Control* c, QGroupBox* g) {
        if (!g->title().isEmpty()) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            opt.textAlignment = g->alignment();
            // The check box takes room before the title, so the style must know of it to place the
            // label correctly.
            if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            // The style gives the label at its full size, even beyond the box. For a box 100 wide
            // and a label at x 9 that is 120 wide, the fault reports a need of 120 and a room of
            // 91, the part inside the box.
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            if (!g->rect().contains(label))
                Cut(c, QStringLiteral("title"), g->title(), label.size(), label & g->rect());
        }
        // The items of a radio group: each inside the box, its caption whole.
        for (QObject* o : g->children()) {
            auto* rb = qobject_cast<QRadioButton*>(o);
            // FromWidget must lead back to this control; a radio button that belongs to another
            // control is not an item of this group.
            if (!rb || !rb->isVisibleTo(g) || Control::FromWidget(rb) != c) continue;
            const QRect body = g->contentsRect();
            if (!body.contains(rb->geometry()))
                Add(QStringLiteral("outside parent"), QStringLiteral("item \"%1\" %2 not inside %3 (visible area %4)")
                                                          .arg(rb->text(), RectText(rb->geometry()), Describe(c), RectText(body)));
            // An item lying outside the box is still measured, so one item can give both faults.
            QStyleOptionButton opt;
            opt.initFrom(rb);
            opt.text = rb->text();
            const QRect has = rb->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, rb);
            const QSize needs = TextSize(rb, rb->text());
            if (needs.width() > has.width() || needs.height() > has.height())
                Cut(c, QStringLiteral("item"), rb->text(), needs, has);
        }
    }

    void TabCaptions(Control* c, QTabWidget* t) {
        QTabBar* bar = t->tabBar();
        // A page control whose tab bar is hidden shows no captions to cut.
        if (!bar->isVisibleTo(t)) return;
        // All rectangles from here on are in the tab widget's coordinates; the bar is also clipped
        // to that widget.
        const QRect barArea = QRect(bar->mapTo(t, QPoint(0, 0)), bar->size()) & t->rect();
        // With more tabs than room the bar shows its scroll arrows: a tab beyond them is reached by
        // scrolling, so only a tab squeezed below its text, or wider than the room the arrows leave,
        // is cut.
        QRect room = barArea;
        // Set as soon as one visible scroll button is found; it then chooses which rule the tabs
        // are judged by.
        bool rola = false;
        for (auto* seta : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!seta->isVisibleTo(bar)) continue;
            rola = true;
            // Each scroll button takes its side off the room, by the half it starts in. In a room
            // of columns 0 to 199, buttons at 168 and 184, each 16 wide, leave 0 to 167: the first
            // sets the right edge and min keeps it for the second. A button at the left end would
            // raise the left edge instead.
            const QRect s(bar->mapTo(t, seta->pos()), seta->size());
            if (s.left() <= room.left() + room.width() / 2)
                room.setLeft(std::max(room.left(), s.right() + 1));
            else
                room.setRight(std::min(room.right(), s.left() - 1));
        }
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            // tabRect is in the bar's coordinates, so its corner is mapped and its size kept.
            const QRect r(bar->mapTo(t, bar->tabRect(i).topLeft()), bar->tabRect(i).size());
            // The tab's text with the style's padding, as the bar sizes a tab that is not squeezed.
            const QSize needs = TextSize(bar, bar->tabText(i)) +
                                QSize(bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar),
                                      bar->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, bar));
            // While scrolling, the position of a tab says nothing, so only its width is judged.
            // Without arrows the tab must also lie wholly inside the bar. A tab of 70 whose text
            // and padding need 90 is cut in both cases. The height is not compared by itself.
            const bool cortada = rola ? r.width() < needs.width() || r.width() > room.width()
                                      : !barArea.contains(r) || r.width() < needs.width();
            if (cortada) Cut(c, QStringLiteral("tab"), bar->tabText(i), needs, rola ? r & room : r & barArea);
        }
    }

    // The caption is read from the control and its accelerator mark removed first, because the
    // measuring below would count "&" as a character.
    void PanelCaption(Control* c) {
        const QString text = StripAccelerator(c->Caption());
        if (text.trimmed().isEmpty()) return;
        QWidget* w = c->Widget();
        // Keeps 2 pixels free at the left and right ends, none above or below.
        const QRect has = w->contentsRect().adjusted(2, 0, -2, 0);
        const QSize needs = w->fontMetrics().size(0, text);
        if (needs.width() > has.width() || needs.height() > has.height()) Cut(c, QStringLiteral("caption"), text, needs, has);
    }

    Form& form_;
    // The form's widget, the common origin for the rectangles that are compared.
    QWidget* top_;
    // Belongs to the caller; findings are appended in the order the tree is walked.
    QStringList& out_;
    std::vector<std::pair<QString, QString>> allowed_;
};

}  // namespace

// Puts the form into the state it would have on screen and then checks it, so the call itself can
// move and resize controls. A form without a widget gives an empty list, the same as a form
// without faults.
QStringList LayoutViolations(Form& form) {
    QStringList out;
    if (!form.Widget()) return out;
    // Goes from the parent down, so a container has its aligned size before its own children are
    // aligned in it. It is a std::function because a plain lambda cannot call itself by name.
    std::function<void(Control*)> align = [&](Control* c) {
        c->AlignControls();
        for (Control* child : c->Controls()) align(child);
    };
    align(&form);
    // Polishing applies the style and its fonts, which the text measurements depend on. LayOut
    // follows the alignment so that it delivers the resizes the alignment left pending.
    form.Widget()->ensurePolished();
    LayOut(form.Widget());
    Checker(form, out).Run();
    return out;
}

// Reports all faults of the form as one non-fatal failure, so the test goes on after it.
void ExpectCleanLayout(Form& form) {
    const QStringList found = LayoutViolations(form);
    if (found.isEmpty()) return;
    const QString report = qEnvironmentVariable("CORVANA_LAYOUT_REPORT");
    if (!report.isEmpty()) {
        // Listing mode: every screen's faults gathered in one file, the tests left to pass.
        QFile f(report);
        // Appending lets the forms checked one after another, and several test programs, add to
        // the same file.
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            // Null when no test is running; the lines are then written without the test's name in
            // front.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            QTextStream s(&f);
            for (const QString& v : found)
                s << (info ? QStringLiteral("%1.%2: ").arg(info->test_suite_name(), info->name()) : QString()) << v << '\n';
        }
        return;
    }
    ADD_FAILURE() << "The screen's layout has faults a user would see:\n  " << found.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace ui::testing

// The grid helpers of Testing.h: mouse and keys on the grid's own widgets.
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include "platform/ui/Form.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/Testing.h"

namespace ui::testing {

namespace {
// The user works in an active window: Qt moves the focus on a press only there.
void ActivateWindowOf(GridCore& grid) {
    Control* control = Control::FromWidget(&grid);
    Form* form = control ? control->ParentForm() : nullptr;
    if (form && form->Visible() && form->Widget()) QApplication::setActiveWindow(form->Widget());
}
}  // namespace

bool UserClickCell(GridCore& grid, int row, int visibleColumn, Qt::KeyboardModifiers modifiers) {
    QTableView* t = grid.Table();
    const QModelIndex idx = t->model()->index(row, visibleColumn);
    if (!idx.isValid()) return false;
    ActivateWindowOf(grid);
    t->scrollTo(idx);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers, t->visualRect(idx).center());
    return grid.FocusedRow() == row;
}

bool UserClickCellButton(GridCore& grid, int row, int visibleColumn) {
    QTableView* t = grid.Table();
    const QModelIndex idx = t->model()->index(row, visibleColumn);
    if (!idx.isValid()) return false;
    ActivateWindowOf(grid);
    t->scrollTo(idx);
    const QRect cell = t->visualRect(idx);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.right() - kGridCellButtonWidth / 2, cell.center().y()));
    return grid.FocusedRow() == row;
}

bool UserMouseMove(GridCore& grid, int row, int visibleColumn) {
    QTableView* t = grid.Table();
    const QModelIndex idx = t->model()->index(row, visibleColumn);
    if (!idx.isValid()) return false;
    t->scrollTo(idx);
    // Offscreen windows get no real pointer: the move is delivered as the widget would receive it.
    const QPoint local = t->visualRect(idx).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(t->viewport()->mapToGlobal(local)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t->viewport(), &move);
    return true;
}

void UserMouseLeave(GridCore& grid) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(grid.Table()->viewport(), &leave);
}

bool UserResizeColumn(GridCore& grid, int visibleColumn, int width) {
    QHeaderView* h = grid.Table()->horizontalHeader();
    if (visibleColumn < 0 || visibleColumn >= h->count() ||
        h->sectionResizeMode(visibleColumn) != QHeaderView::Interactive)
        return false;
    ActivateWindowOf(grid);
    // The title's right edge dragged with the left button held, as the mouse does it.
    // Just inside the edge: past the last title there is no section to grip.
    const QPoint from(h->sectionViewportPosition(visibleColumn) + h->sectionSize(visibleColumn) - 1, h->height() / 2);
    const QPoint to(from.x() + width - h->sectionSize(visibleColumn), from.y());
    auto send = [h](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), QPointF(h->viewport()->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(h->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return true;
}

void UserClickTitle(GridCore& grid, int visibleColumn, Qt::KeyboardModifiers modifiers) {
    QHeaderView* h = grid.Table()->horizontalHeader();
    ActivateWindowOf(grid);
    const int x = h->sectionViewportPosition(visibleColumn) + h->sectionSize(visibleColumn) / 3;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, modifiers, QPoint(x, h->height() / 2));
}

bool UserClickNewItemRow(GridCore& grid) {
    QWidget* w = grid.NewItemRowWidget();
    if (!w || !w->isVisibleTo(&grid)) return false;
    ActivateWindowOf(grid);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    return true;
}

bool UserTypeInCell(GridCore& grid, int row, int visibleColumn, const QString& text) {
    if (!UserClickCell(grid, row, visibleColumn)) return false;
    QTableView* t = grid.Table();
    if (!text.isEmpty()) QTest::keyClicks(t, text.left(1));
    // The cell's editor lives on the viewport while it is open.
    QWidget* editor = nullptr;
    for (QWidget* w : t->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(t)) editor = w;
    if (!editor) return false;
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its value over on the next turn of the event loop.
    QCoreApplication::processEvents();
    return true;
}

bool UserFilterColumn(GridCore& grid, int visibleColumn, const QString& valueText) {
    const auto& cols = grid.DisplayColumns();
    if (visibleColumn < 0 || visibleColumn >= int(cols.size()) || !grid.filterButtons) return false;
    GridColumnCore* column = cols[size_t(visibleColumn)];
    if (!valueText.isEmpty() && !grid.FilterValues(column).contains(valueText)) return false;
    ActivateWindowOf(grid);
    grid.Run([&] { grid.UserFilterBy(column, valueText); });
    return true;
}

}  // namespace ui::testing

/*
 * Shows the records of a GridRows source in a Qt table, with sorting, grouping, filtering,
 * summaries, selection and editing in place. SyncLayout picks the columns on show, BuildOrder
 * turns records into view rows (data, group, group footer), and Rebuild runs both and then brings
 * model, widths, bars and current cell in line. The model, the delegate and the bars around the
 * table keep no cell data and ask GridCore when they paint. The source reports through
 * DatasetReset, DatasetScrolled and RecordChanged, while clicks and keys travel the other way
 * through ClickCell and CurrentRowChanged. syncing_ marks changes the grid makes itself, so they
 * are not taken for the user's, and updateCount_ puts layouts off until EndUpdate.
 */
#include "platform/ui/GridCore.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace ui {

GridStyles GridStyles::WindowsStandard() {
    GridStyles s;
    // Parity is that of the view row counted from 0, so the first row gets this tint and the
    // second is white.
    s.ContentEven = QColor(241, 240, 237);
    s.ContentOdd = Qt::white;
    return s;
}

GridColumnCore::GridColumnCore() = default;

// An assigned caption wins, even an empty one; otherwise the source's label for the field is asked
// at each call, so it follows a change of source.
QString GridColumnCore::HeaderText() const {
    if (CaptionText.Assigned() || !grid_ || !grid_->Rows()) return CaptionText();
    return grid_->Rows()->DisplayLabel(FieldName());
}

// Lets a draw hook read any field of the record, not just the one of its column. Without a grid, a
// source or a record (group rows have none) the value is invalid.
QVariant GridCellInfo::FieldValue(const QString& field) const {
    if (!Grid || !Grid->Rows() || RecordIndex < 0) return {};
    return Grid->Rows()->Value(RecordIndex, field);
}

namespace {

// Decides by the stored type and not by the content: the text "12" is no number here, so
// compareValues puts it before the text "9".
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Order of two values for sorting and grouping: Null first, numbers as numbers.
int compareValues(const QVariant& a, const QVariant& b) {
    // An invalid value and a typed Null count as the same thing.
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    // Null comes first only while ascending: BuildOrder turns the sign for a descending column,
    // which sends it to the end.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Both sides go through double, so an integer 2 equals a 2.0 whatever the two types are.
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The type of a decides. A plain date counts as the start of its day, so it can be set against
    // a value with a time.
    if (a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Whatever is left is compared as text in the order of the user's locale. A number against a
    // text lands here too, so a field holding 1 equals a CheckedValue of "1".
    return QString::localeAwareCompare(a.toString(), b.toString());
}

// Null gets a marker of its own, so the group of Null values and the group of empty texts have
// different keys and expand separately.
QString keyText(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("\x01null"); }

// Declared ahead because headerData needs it, while the body stands next to CellAlignment further
// down.
int qtAlignment(int alignment);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Model: reads cells lazily from the record source.

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridCore* core) : QAbstractTableModel(core), core_(core) {}

    // A table has no children, so a valid parent must give 0; the same goes for the columns.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : core_->ViewRowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(core_->DisplayColumns().size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // Texts pass through the fields' OnGetText; a failing one reaches the application's handler.
        QVariant out;
        // When read throws, out stays invalid and the view shows an empty cell.
        core_->Run([&] { out = read(index, role); });
        return out;
    }

    // The cell editor opens on the number as the user writes it ("60,25"), in a text editor: a
    // number handed over as such gets a spin box that reads the comma as a thousands mark and
    // keeps two decimals.
    static QVariant EditValue(const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return rtl::VarToStr(v);
        default:
            return v;
        }
    }

    QVariant read(const QModelIndex& index, int role) const {
        // The row is checked against the rows laid out now: BuildOrder may already have made them
        // fewer while the view, not yet told by the model's reset, still asks for an old index.
        if (!index.isValid() || index.row() >= core_->ViewRowCount()) return {};
        const GridViewRow& vr = core_->ViewRow(index.row());
        GridColumnCore* col = core_->DisplayColumns().at(index.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The text is given for column 0 alone, since Rebuild lets that cell span the whole
            // row.
            if (vr.kind == GridViewRow::GroupRow) return index.column() == 0 ? core_->Group(vr.group).text : QVariant();
            if (vr.kind == GridViewRow::GroupFooterRow) return core_->GroupFooterText(vr.group, index.column());
            // No text for a check box: the delegate draws the box from the value itself.
            if (col->Kind == GridColumnKind::CheckBox) return {};
            // The editor gets the field's value and not the formatted text of CellText, so a
            // display format never ends up in what the user edits.
            if (role == Qt::EditRole) return EditValue(core_->Rows()->Value(vr.record, col->FieldName()));
            return core_->CellText(vr.record, col);
        case Qt::TextAlignmentRole:
            return core_->CellAlignment(col);
        case Qt::ToolTipRole:
            return core_->CellHint(index.row(), index.column());
        default:
            return {};
        }
    }

    // Takes the text of the cell editor to the source: minimum, OnValidate, SetValue, then
    // OnChange. A throw on the way ends the lambda, and ok tells the view whether the value was
    // written.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        const GridViewRow& vr = core_->ViewRow(index.row());
        if (vr.kind != GridViewRow::Data) return false;
        GridColumnCore* col = core_->DisplayColumns().at(index.column());
        bool ok = false;
        // Raised before the checks and lowered only once the source has taken the value. Whatever
        // throws in between leaves it up, and closeEditor then keeps the focus in the cell.
        core_->editRefused_ = true;
        core_->Run([&] {
            QVariant v = value;
            // Only text that reads as a number is held against the minimum. With a MinValue of 0,
            // "-1" is refused, while empty text passes on to OnValidate and the source.
            if (col->MinValue.isValid() && !col->MinValue.isNull()) {
                double typed = 0;
                const QString text = v.toString().trimmed();
                if (!text.isEmpty() && rtl::TryStrToFloat(text, typed) && typed < col->MinValue.toDouble())
                    throw rtl::Exception(QStringLiteral("Valor informado inválido"));
            }
            // The handler may put its own wording in errorText; it is used only when error comes
            // back true.
            if (col->OnValidate) {
                QString errorText = QStringLiteral("Valor informado inválido");
                bool error = false;
                col->OnValidate(col, v, errorText, error);
                if (error) throw rtl::Exception(errorText);
            }
            core_->Rows()->SetValue(vr.record, col->FieldName(), v, false);
            // Set before OnChange runs: a handler that throws does not undo the write, so the edit
            // still counts as accepted.
            ok = true;
            core_->editRefused_ = false;
            // The edit value changed: the typed value is in the row when the handler runs.
            if (col->OnChange) {
                // A copy, because the handler may change the columns of the grid, which would
                // destroy the function object while it runs.
                auto handler = col->OnChange;
                handler(col);
            }
        });
        return ok;
    }

    // Says which cells can open an editor in principle. Check boxes and buttons are left out, as
    // they answer to clicks and Space; the veto for a single record comes later, in
    // GridTable::edit.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!index.isValid() || index.row() >= core_->ViewRowCount()) return f;
        const GridViewRow& vr = core_->ViewRow(index.row());
        GridColumnCore* col = core_->DisplayColumns().at(index.column());
        if (vr.kind == GridViewRow::Data && core_->editing && !col->ReadOnly() && col->Editing() &&
            (col->Kind == GridColumnKind::Text || col->Kind == GridColumnKind::ButtonEdit))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The vertical header gets nothing and so stays a blank strip.
        if (orientation != Qt::Horizontal || section >= int(core_->DisplayColumns().size())) return {};
        GridColumnCore* col = core_->DisplayColumns().at(section);
        if (role == Qt::DisplayRole) return col->HeaderText();
        if (role == Qt::TextAlignmentRole) return qtAlignment(col->HeaderAlignment());
        if (role == Qt::BackgroundRole) return core_->styles.Header;
        if (role == Qt::FontRole) return core_->styles.Font;
        return {};
    }

    // Nothing happens between the two calls because the rows live in GridCore and have changed
    // already; the pair makes the view drop its current index and read the counts again. Rebuild
    // sets the current cell afterwards for that reason.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) {
        // A record that is filtered out or lies in a collapsed group has the view row -1 and needs
        // no repaint.
        if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void allChanged() {
        // An empty table has no first and last index to name, so nothing is emitted.
        if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    GridCore* core_;
};

// ---------------------------------------------------------------------------------------------
// Delegate: draws each cell with the colours GridCore::CellCanvas gives.

// Where the expand box of a group row sits.
QRect GroupBoxRect(const QRect& row, int level) {
    // Used both to draw the box and to test clicks on it, so the two always agree. The box is 9
    // pixels square and moves 12 to the right per level: at level 2 it starts 3 + 24 = 27 pixels
    // from the row's left edge.
    return QRect(row.left() + 3 + level * 12, row.center().y() - 4, 9, 9);
}

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridCore* core, QObject* parent) : QStyledItemDelegate(parent), core_(core) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridViewRow& vr = core_->ViewRow(index.row());
        GridCellInfo info;
        // While this is set, CellCanvas sends the draw hook through Run instead of calling it
        // directly.
        core_->painting_ = true;
        GridCanvas c = core_->CellCanvas(index.row(), index.column(), &info, option.rect);
        core_->painting_ = false;
        p->save();
        p->fillRect(option.rect, ToQColor(c.Brush.Color));
        // The canvas decides the style of the font only; family and size stay those of the grid,
        // whose row height was measured from them.
        QFont f = core_->styles.Font;
        f.setBold(c.Font.Style & fsBold);
        f.setItalic(c.Font.Style & fsItalic);
        f.setUnderline(c.Font.Style & fsUnderline);
        f.setStrikeOut(c.Font.Style & fsStrikeOut);
        p->setFont(f);
        p->setPen(ToQColor(c.Font.Color));
        const QRect r = option.rect.adjusted(3, 0, -3, 0);
        GridColumnCore* col = core_->DisplayColumns().at(index.column());
        if (vr.kind == GridViewRow::Data && col->Kind == GridColumnKind::CheckBox) {
            QStyleOptionButton box;
            // The box shrinks with low rows: a row 12 pixels high gets one of 10.
            const int s = std::min(13, option.rect.height() - 2);
            box.rect = QRect(option.rect.center().x() - s / 2, option.rect.center().y() - s / 2, s, s);
            const QVariant v = core_->Rows()->Value(vr.record, col->FieldName());
            // An invalid value equals a Null CheckedValue for compareValues, so the isValid test
            // keeps a field without a value from showing a tick.
            box.state = QStyle::State_Enabled |
                        (compareValues(v, col->CheckedValue) == 0 && v.isValid() ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p);
        } else if (vr.kind == GridViewRow::Data && col->Kind == GridColumnKind::Button) {
            QStyleOptionButton b;
            b.rect = option.rect.adjusted(1, 1, -1, -1);
            // A button column whose field has no text still needs something to press.
            b.text = info.Text.isEmpty() ? QStringLiteral("...") : info.Text;
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p);
        } else {
            const int align = vr.kind == GridViewRow::GroupRow ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                : core_->CellAlignment(col);
            int indent = 0;
            if (vr.kind == GridViewRow::GroupRow) {
                // The expand box: [+] collapsed, [-] expanded.
                const QRect box = GroupBoxRect(option.rect, vr.level);
                p->setPen(c.Font.Color == clWhite ? Qt::white : ToQColor(c.Font.Color));
                // QPainter draws a rectangle's outline one pixel wider and higher than its size,
                // hence the adjustment back to 9 by 9.
                p->drawRect(box.adjusted(0, 0, -1, -1));
                const int cy = box.center().y();
                p->drawLine(box.left() + 2, cy, box.right() - 2, cy);
                // The upright stroke makes the minus a plus, so it is drawn for a collapsed group
                // only.
                if (!core_->Group(vr.group).expanded) p->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
                // At level 0 the box ends 11 pixels into the row, so the indent is 15; at level 1
                // it is 27.
                indent = box.right() - option.rect.left() + 4;
            }
            QRect area = r;
            if (vr.kind == GridViewRow::Data && col->Kind == GridColumnKind::ButtonEdit) {
                QStyleOptionButton b;
                // The button takes the last kGridCellButtonWidth pixels of the cell.
                // GridTable::mousePressEvent tests clicks with the same constant, so a change of
                // one place needs the other.
                b.rect = QRect(option.rect.right() - kGridCellButtonWidth + 1, option.rect.top() + 1,
                               kGridCellButtonWidth - 1, option.rect.height() - 2);
                b.text = QStringLiteral("...");
                b.state = QStyle::State_Enabled | QStyle::State_Raised;
                QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p);
                // The text ends before the button and is shortened against this smaller width
                // below.
                area.setRight(b.rect.left() - 3);
            }
            const QString text = p->fontMetrics().elidedText(info.Text, Qt::ElideRight, area.width() - indent);
            p->drawText(area.adjusted(indent, 0, 0, 0), align, vr.kind == GridViewRow::GroupRow ? info.Text : text);
        }
        if (!c.Pictures.empty()) {
            // Pictures are placed freely by the draw hook; the clip keeps them inside their cell,
            // as neighbours are painted on their own.
            p->setClipRect(option.rect);
            for (const GridCanvas::Picture& picture : c.Pictures) p->drawImage(picture.At, picture.Image);
            p->setClipping(false);
        }
        // The table's own grid is switched off, so the lines come from here: right and bottom edge
        // alone, as the left and top ones belong to the neighbours.
        p->setPen(QColor(192, 192, 192));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->restore();
    }

private:
    GridCore* core_;
};

// ---------------------------------------------------------------------------------------------
// Footer: the summaries under their columns, following the header's sections.

class GridFooter : public QWidget {
public:
    explicit GridFooter(GridCore* core) : QWidget(core), core_(core) {
        setFixedHeight(QFontMetrics(core->styles.Font).height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), core_->styles.Footer);
        p.setFont(core_->styles.Font);
        QHeaderView* h = core_->Table()->horizontalHeader();
        // Section positions count from the viewport's left edge, while the footer starts at the
        // grid's; the difference is the indicator column.
        const int x0 = core_->Table()->viewport()->x();
        for (int i = 0; i < int(core_->DisplayColumns().size()); ++i) {
            const QString text = core_->FooterText(i);
            // The viewport position already includes the horizontal scroll, which is why
            // scrollContentsBy has to repaint the footer.
            const QRect r(x0 + h->sectionViewportPosition(i), 2, h->sectionSize(i), height() - 4);
            p.setPen(QColor(128, 128, 128));
            p.drawRect(r.adjusted(1, 0, -2, -1));
            if (text.isEmpty()) continue;
            p.setPen(core_->styles.FooterText);
            // Aligned like the cells above, so that a total stands under its figures.
            p.drawText(r.adjusted(4, 0, -4, 0), core_->CellAlignment(core_->DisplayColumns()[i]), text);
        }
    }

private:
    GridCore* core_;
};

// The group-by box above the titles.
class GridGroupByBox : public QWidget {
public:
    explicit GridGroupByBox(GridCore* core) : QWidget(core), core_(core) {
        setFixedHeight(QFontMetrics(core->styles.Font).height() + 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), core_->styles.GroupByBox);
        p.setFont(core_->styles.Font);
        p.setPen(core_->styles.GroupByBoxText);
        // Lists the grouped columns, or a prompt when there are none; the box keeps no copy, and
        // Rebuild repaints it after a change of grouping.
        p.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, core_->GroupByBoxText());
    }

private:
    GridCore* core_;
};

// The new-item row above the rows: a click appends a record.
class GridNewItemRow : public QWidget {
public:
    explicit GridNewItemRow(GridCore* core) : QWidget(core), core_(core) {
        setFixedHeight(QFontMetrics(core->styles.Font).height() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), core_->styles.Content);
        p.setFont(core_->styles.Font);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
        p.drawText(rect(), Qt::AlignCenter, core_->newItemRowText);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // ClickNewItemRow checks by itself whether a record may be added, so a click on a grid
        // that cannot be edited has no effect.
        if (e->button() == Qt::LeftButton) core_->ClickNewItemRow();
    }

private:
    GridCore* core_;
};

// Column titles in the view's header colour and font.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(GridCore* core) : QHeaderView(Qt::Horizontal), core_(core) {
        // A header made by hand is not clickable until told so, and without it sectionClicked
        // would never reach onTitleClick.
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    // The filter drop-down button at the right of a title.
    QRect FilterButton(int logicalIndex) const {
        // Measured from the section's right edge: a section at 100 that is 80 wide has its button
        // from 166 to 177. The arrow in paintSection is drawn in the same spot.
        const int x = sectionViewportPosition(logicalIndex) + sectionSize(logicalIndex);
        return QRect(x - 14, 2, 12, height() - 4);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // A press on the arrow opens the menu and is not handed on, so the header never sees a
        // click there and onTitleClick does not fire.
        const int section = logicalIndexAt(e->position().toPoint());
        if (core_->filterButtons && e->button() == Qt::LeftButton && section >= 0 &&
            section < int(core_->DisplayColumns().size()) && FilterButton(section).contains(e->position().toPoint())) {
            ShowFilterMenu(section);
            return;
        }
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The header emits sectionClicked from inside its release handling, and that signal
        // carries no modifiers. They are kept here for the title-click hook and dropped right
        // after.
        core_->titleModifiers_ = e->modifiers();
        QHeaderView::mouseReleaseEvent(e);
        core_->titleModifiers_ = Qt::NoModifier;
        core_->MouseReleased(viewport(), e->button(), e->modifiers(), e->position().toPoint());
    }
    void ShowFilterMenu(int section) {
        GridColumnCore* column = core_->DisplayColumns().at(section);
        QMenu menu(this);
        // Empty data stands for no condition on this column. FilterValues never lists an empty
        // text, so the two cannot be confused.
        menu.addAction(QStringLiteral("(Todos)"))->setData(QString());
        for (const QString& text : core_->FilterValues(column)) menu.addAction(text)->setData(text);
        const QRect b = FilterButton(section);
        // exec returns null when the menu is dismissed, which leaves the filter as it was.
        if (QAction* chosen = menu.exec(viewport()->mapToGlobal(b.bottomLeft())))
            core_->Run([&] { core_->UserFilterBy(column, chosen->data().toString()); });
    }
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        p->save();
        p->fillRect(rect, core_->styles.Header);
        p->setPen(QColor(128, 128, 128));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->setPen(Qt::black);
        // A title font set on the grid wins; otherwise the titles share the font of the cells.
        p->setFont(core_->titleFont.value_or(core_->styles.Font));
        const QAbstractItemModel* m = model();
        const QString text = m ? m->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        const int align = m ? m->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt()
                            : int(Qt::AlignLeft | Qt::AlignVCenter);
        QRect r = rect.adjusted(3, 0, -3, 0);
        if (core_->filterButtons && logicalIndex < int(core_->DisplayColumns().size())) {
            // A small arrow: the column's filter drop-down; filled while the column filters the rows.
            const QRect b = QRect(rect.right() - 13, rect.center().y() - 2, 8, 5);
            bool filtering = false;
            // Conditions may be stored without being in force, so Filtering is asked before the
            // list is searched.
            if (core_->Filtering())
                for (const auto& item : core_->filterItems)
                    filtering = filtering || item.Column == core_->DisplayColumns().at(logicalIndex);
            QPolygon arrow({b.topLeft(), b.topRight(), QPoint(b.center().x(), b.bottom())});
            // Blue while a condition in force names this column, black otherwise.
            p->setBrush(filtering ? QColor(Qt::blue) : QColor(Qt::black));
            p->drawPolygon(arrow);
            p->setBrush(Qt::NoBrush);
            // Keeps the title clear of the arrow; the text below is shortened to what remains.
            r.setRight(r.right() - 12);
        }
        p->drawText(r, align, p->fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
        p->restore();
    }

private:
    GridCore* core_;
};

// Band captions over the columns of each band (banded views).
class GridBandHeader : public QWidget {
public:
    explicit GridBandHeader(GridCore* core) : QWidget(core), core_(core) {
        setFixedHeight(QFontMetrics(core->styles.Font).height() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(core_->styles.Font);
        QHeaderView* h = core_->Table()->horizontalHeader();
        const int x0 = core_->Table()->viewport()->x();
        const auto& cols = core_->DisplayColumns();
        // Walks runs of neighbouring columns with the same band. With bands 0, 0, 1 and widths 50,
        // 60, 40 it draws one box of 110 and one of 40. SyncLayout has put the columns in band
        // order, so a band makes a single run.
        for (int i = 0; i < int(cols.size());) {
            const int band = cols[i]->BandIndex();
            int j = i;
            int w = 0;
            while (j < int(cols.size()) && cols[j]->BandIndex() == band) w += h->sectionSize(j++);
            const QRect r(x0 + h->sectionViewportPosition(i), 0, w, height());
            p.fillRect(r, core_->styles.BandHeader);
            p.setPen(QColor(128, 128, 128));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(core_->styles.BandHeaderText);
            // A band number outside the list leaves the box without a caption.
            if (band >= 0 && band < int(core_->bands.size()))
                p.drawText(r, Qt::AlignCenter, core_->bands[band].caption);
            i = j;
        }
    }

private:
    GridCore* core_;
};

// ---------------------------------------------------------------------------------------------
// Row indicator: as wide as it is set. Qt asks its size at every change of the rows and would measure
// the titles of the first and last hundred rows for a width it never takes.

class GridIndicator : public QHeaderView {
public:
    explicit GridIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As the table's own header is made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    // Takes the width that was set and the height of one row, without looking at the rows.
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

// ---------------------------------------------------------------------------------------------
// Table: mouse and keys go through the grid's selection and hooks.

class GridTable : public QTableView {
public:
    explicit GridTable(GridCore* core) : QTableView(core), core_(core) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The focus comes here first; a refusing exit of the focused control keeps the row as well.
        if (!core_->TakeClickFocus()) return;
        const QModelIndex idx = indexAt(e->position().toPoint());
        const Qt::KeyboardModifiers mods = e->modifiers();
        // On a group row a press on the box opens or closes the group and goes no further;
        // elsewhere on the row it just moves the current cell.
        if (idx.isValid() && e->button() == Qt::LeftButton && core_->ViewRow(idx.row()).kind == GridViewRow::GroupRow) {
            // A copy, because SetGroupExpanded lays the rows out anew and replaces the stored
            // ones.
            const GridViewRow vr = core_->ViewRow(idx.row());
            // Two pixels of slack on each side make the target 13 by 13 instead of 9 by 9.
            if (GroupBoxRect(visualRect(idx), vr.level).adjusted(-2, -2, 2, 2).contains(e->position().toPoint())) {
                core_->SetGroupExpanded(vr.group, !core_->Group(vr.group).expanded);
                return;
            }
        }
        // The base class moves the current cell, which by way of currentChanged moves the dataset;
        // the click's own work has to wait until that has succeeded.
        QTableView::mousePressEvent(e);
        // A refused move (the dataset could not post) leaves the focus where it was: no click then.
        if (idx.isValid() && e->button() == Qt::LeftButton && currentIndex().row() == idx.row()) {
            // Worked out for any column; ClickCell looks at it for ButtonEdit columns alone.
            const bool onButton = e->position().toPoint().x() > visualRect(idx).right() - kGridCellButtonWidth;
            core_->Run([&] { core_->ClickCell(idx.row(), idx.column(), mods, onButton); });
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!core_->TakeClickFocus()) return;
        const QModelIndex idx = indexAt(e->position().toPoint());
        if (idx.isValid() && core_->ViewRow(idx.row()).kind == GridViewRow::GroupRow) {
            // Taken by value: the view rows are replaced while the group opens or closes.
            const int g = core_->ViewRow(idx.row()).group;
            // A double click works on the whole group row and not just on its box; it neither
            // opens an editor nor calls onDblClick.
            core_->SetGroupExpanded(g, !core_->Group(g).expanded);
            return;
        }
        QTableView::mouseDoubleClickEvent(e);
        if (idx.isValid() && core_->onDblClick) core_->Run(core_->onDblClick);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTableView::mouseReleaseEvent(e);
        core_->MouseReleased(viewport(), e->button(), e->modifiers(), e->position().toPoint());
    }
    // Offers a key first to the onKeyDown hook, then to the grid's own handling of groups, check
    // boxes, selection and records, and last to Qt. Whoever takes the key returns at once.
    void keyPressEvent(QKeyEvent* e) override {
        int key = e->key();
        if (core_->onKeyDown) {
            // The hook swallows a key by setting it to 0.
            core_->Run([&] { core_->onKeyDown(key, e->modifiers()); });
            if (key == 0) return;
        }
        const int row = currentIndex().row();
        if (row >= 0 && row < core_->ViewRowCount()) {
            const GridViewRow& vr = core_->ViewRow(row);
            if (vr.kind == GridViewRow::GroupRow &&
                (key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Right || key == Qt::Key_Left)) {
                // Plus and Right open the group, Minus and Left close it; repeating the key on a
                // group already in that state changes nothing.
                core_->SetGroupExpanded(vr.group, key == Qt::Key_Plus || key == Qt::Key_Right);
                return;
            }
            if (vr.kind == GridViewRow::Data && core_->onExpandRecord && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
                core_->Run([&] { core_->onExpandRecord(vr.record, key == Qt::Key_Plus); });
                return;
            }
            if (key == Qt::Key_Space && vr.kind == GridViewRow::Data) {
                // Without a current column the first one is meant.
                GridColumnCore* col = core_->DisplayColumns().at(std::max(0, currentIndex().column()));
                // Space on a check box toggles it in both selection modes, so Ctrl+Space marks a
                // record only from a column of another kind.
                if (col->Kind == GridColumnKind::CheckBox) {
                    core_->Run([&] { core_->ToggleCheck(vr.record, col); });
                    return;
                }
                if (core_->multiSelect && (e->modifiers() & Qt::ControlModifier)) {
                    core_->SelectRecord(vr.record, !core_->IsSelected(vr.record));
                    return;
                }
            }
        }
        // With an editor open Enter belongs to the editor, and the step to the next cell is then
        // made in closeEditor.
        if (core_->enterNextCell && (key == Qt::Key_Return || key == Qt::Key_Enter) && state() != EditingState) {
            NextCell();
            return;
        }
        bool done = false;
        // Plain Insert adds a record; with Ctrl, Shift or Alt the key goes on to the table.
        if (key == Qt::Key_Insert && !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)))
            core_->Run([&] { done = core_->InsertKey(); });
        else if (key == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
            core_->Run([&] { done = core_->DeleteKey(); });
        else if (key == Qt::Key_Escape && state() != QAbstractItemView::EditingState && core_->rows_ &&
                 core_->rows_->Editing())
            core_->Run([&] {
                // Reached only with no editor open: Escape inside one drops that cell's text, and
                // a second Escape drops the pending changes of the record.
                core_->rows_->CancelPending();
                // Comes after the call, so a failing cancel leaves done false and the key goes on.
                done = true;
            });
        if (done) return;
        keyMods_ = e->modifiers();
        // Tells currentChanged that a key causes the move. Moves by mouse select through ClickCell
        // and moves by code must not touch a Shift range, so neither sets it.
        inKey_ = true;
        QTableView::keyPressEvent(e);
        inKey_ = false;
    }
    // Enter in an open cell hands its value over (SubmitModelCache); with enterNextCell the focus then goes
    // to the next cell, unless the value was refused.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const bool proxima = core_->enterNextCell && hint == QAbstractItemDelegate::SubmitModelCache;
        // With NoHint the base class does nothing beyond closing, so the step to the next cell is
        // made once, below.
        QTableView::closeEditor(editor, proxima ? QAbstractItemDelegate::NoHint : hint);
        // The delegate commits before it closes, so editRefused_ already holds the outcome of
        // setData.
        if (proxima && !core_->editRefused_) NextCell();
    }
    // The next visible column of the row, else the first of the next row.
    void NextCell() {
        const QModelIndex atual = currentIndex();
        if (!atual.isValid()) return;
        const int colunas = model()->columnCount();
        // With three columns the step from column 2 of row 0 leads to column 0 of row 1; in the
        // last cell of the last row the focus stays put.
        QModelIndex proxima = atual.column() + 1 < colunas ? model()->index(atual.row(), atual.column() + 1)
                              : atual.row() + 1 < model()->rowCount() ? model()->index(atual.row() + 1, 0)
                                                                      : QModelIndex();
        if (proxima.isValid()) setCurrentIndex(proxima);
    }

public:
    void CommitEditor() {
        // An open editor sits on the current index as its widget; without one there is nothing to
        // hand over.
        QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
        if (!editor) return;
        // Hands the typed value to setData before closing. NoHint in the next call keeps the focus
        // in the cell even when enterNextCell is set.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        // The view may refuse an editor for this cell (a row that cannot be changed here).
        if (state() != EditingState && index.isValid() && index.row() < core_->ViewRowCount() &&
            (model()->flags(index) & Qt::ItemIsEditable) && (trigger == AllEditTriggers || (editTriggers() & trigger))) {
            // CanEditCell runs a hook of the screen, so it is asked only once the flags and the
            // trigger have shown that an editor would really open.
            const GridViewRow& vr = core_->ViewRow(index.row());
            if (vr.kind == GridViewRow::Data && !core_->CanEditCell(core_->DisplayColumns().at(index.column()), vr.record))
                return false;
        }
        return QTableView::edit(index, trigger, event);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        // Called on row changes as well; FocusedColumnMoved itself ignores a column that stayed
        // the same.
        if (current.isValid()) core_->FocusedColumnMoved();
        if (current.row() != previous.row()) {
            // Stays false when CurrentRowChanged throws. The row has been put back by then, and
            // selecting the refused one would leave the selection away from the focus.
            bool moved = false;
            core_->Run([&] {
                core_->CurrentRowChanged(current.row());
                moved = true;
            });
            if (moved && inKey_) core_->KeySelect(current.row(), previous.row(), keyMods_);
        }
    }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        // The bars outside the table take their positions from the header, so each scroll has to
        // repaint them.
        if (core_->footer_) core_->footer_->update();
        if (core_->bandHeader_) core_->bandHeader_->update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QTableView::mouseMoveEvent(e);
        const QModelIndex idx = indexAt(e->position().toPoint());
        // Outside any cell both numbers are -1, which MouseMoved passes on as no column and no
        // record.
        core_->MouseMoved(idx.isValid() ? idx.row() : -1, idx.isValid() ? idx.column() : -1,
                          e->globalPosition().toPoint());
    }
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::Leave) core_->MouseLeft();
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            // Answered here in full, an empty hint hiding the tip still on show, so the event
            // never reaches the base class.
            const QModelIndex idx = indexAt(he->pos());
            const QString hint = idx.isValid() ? core_->CellHint(idx.row(), idx.column()) : QString();
            if (hint.isEmpty()) QToolTip::hideText();
            else QToolTip::showText(he->globalPos(), hint, viewport());
            return true;
        }
        return QTableView::viewportEvent(e);
    }

private:
    GridCore* core_;
    bool inKey_ = false;
    // The modifiers of the key being handled; they mean something only while inKey_ is set.
    Qt::KeyboardModifiers keyMods_;
};

// ---------------------------------------------------------------------------------------------

GridCore::GridCore(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    groupBox_ = new GridGroupByBox(this);
    groupBox_->hide();
    bandHeader_ = new GridBandHeader(this);
    bandHeader_->hide();
    table_ = new GridTable(this);
    // Without tracking, move events would come only while a button is down and onMouseMove could
    // not follow the pointer.
    table_->setMouseTracking(true);
    table_->setVerticalHeader(new GridIndicator(table_));
    table_->setHorizontalHeader(new GridHeader(this));
    // A title click is the title-click hook's business: it does not move the focused cell.
    QObject::disconnect(table_->horizontalHeader(), &QHeaderView::sectionPressed, table_, nullptr);
    QObject::disconnect(table_->horizontalHeader(), &QHeaderView::sectionEntered, table_, nullptr);
    model_ = new GridModel(this);
    table_->setModel(model_);
    table_->setItemDelegate(new GridDelegate(this, table_));
    // Qt's own selection is off: the grid selects records, not cells, and keeps them in selected_
    // across new layouts.
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setShowGrid(false);
    // A fixed row height spares Qt from measuring the rows; it comes from the same font the
    // delegate draws with.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(styles.Font).height() + 6);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setFixedWidth(12);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->setFont(styles.Font);
    table_->setWordWrap(false);
    footer_ = new GridFooter(this);
    footer_->hide();
    newRow_ = new GridNewItemRow(this);
    newRow_->hide();
    // From top to bottom: group box, bands, new-item row, table, footer. The table alone has a
    // stretch factor and takes the space that is left.
    layout->addWidget(groupBox_);
    layout->addWidget(bandHeader_);
    layout->addWidget(newRow_);
    layout->addWidget(table_, 1);
    layout->addWidget(footer_);
    // Focus given to the grid lands on the table, which is why the painting code asks
    // table_->hasFocus.
    setFocusProxy(table_);

    QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < int(display_.size()) && onTitleClick)
            Run([&] { onTitleClick(display_[section]); });
    });
    QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths the grid sets itself, in Rebuild and ApplyBestFit, arrive here too and must not
        // be written back as the user's.
        if (syncing_ || section < 0 || section >= int(display_.size())) return;
        // Storing the width may call LayoutChanged; with the flag up that returns at once, so
        // dragging a title edge does not lay the rows out at every pixel.
        syncing_ = true;
        display_[section]->Width = size;
        syncing_ = false;
        footer_->update();
        bandHeader_->update();
    });
}

GridCore::~GridCore() {
    // Takes the grid's callbacks and filter off the source. rows_ is used here, so the source must
    // still exist, or Detach or SetRows(nullptr) must have been called before.
    UnhookRows();
    // The table asks the model (and its styles) while it goes: take it down while they still exist.
    delete table_;
    table_ = nullptr;
}

QTableView* GridCore::Table() const { return table_; }

void GridCore::PostEditValue() {
    // Does nothing unless a cell is being edited.
    table_->CommitEditor();
}

// Lets the form decide about the focus before the table moves its current cell. True means the
// click may go on: the control already has the focus, took it now, or there is no visible form to
// ask. False means the control being left refused; the callers then drop the click, so the current
// record stays too.
bool GridCore::TakeClickFocus() {
    Control* control = Control::FromWidget(this);
    Form* form = control ? control->ParentForm() : nullptr;
    if (!form || !form->Visible() || !control->CanFocus() || form->ActiveControl() == control) return true;
    // Qt moved the focus on the press already unless the window was inactive; a refusal stands.
    if (!form->FocusRefused(control)) form->UserFocusChanged(control);
    return form->ActiveControl() == control;
}

QWidget* GridCore::FooterWidget() const { return footer_; }

void GridCore::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Rebuild();
}

// Cuts the grid loose from its source while the widget itself lives on. The hooks go first, so
// that they do not fire for rows that are about to vanish; columns and the expansion of groups are
// kept.
void GridCore::Detach() {
    beforeLayout = nullptr;
    onDrawCell = nullptr;
    onTitleClick = nullptr;
    onDblClick = nullptr;
    onKeyDown = nullptr;
    onFocusedRecordChanged = nullptr;
    onSelectionChanged = nullptr;
    onCheckChanged = nullptr;
    onButtonClick = nullptr;
    onCellClick = nullptr;
    onCellHint = nullptr;
    onExpandRecord = nullptr;
    onSortingChanged = nullptr;
    onInitEdit = nullptr;
    onMouseUp = nullptr;
    onFocusedColumnChanged = nullptr;
    onGroupExpandedChanged = nullptr;
    recordFilter = nullptr;
    UnhookRows();
    rows_ = nullptr;
    viewRows_.clear();
    ordered_.clear();
    groups_.clear();
    selected_.clear();
    selectedMarks_.clear();
    // Comes last, since the view asks for the number of rows during the reset and has to find
    // none.
    model_->reset();
}

void GridCore::UnhookRows() {
    if (!rows_) return;
    // The callbacks capture this grid, and the source would call them after the grid has moved on
    // or gone.
    rows_->OnReset = nullptr;
    rows_->OnScrolled = nullptr;
    rows_->OnRecordChanged = nullptr;
    // The filter handed to the source captures the grid as well, so it has to come off together
    // with the callbacks.
    if (dataFilterOn_) {
        dataFilterOn_ = false;
        rows_->SetRowFilter(nullptr);
    }
}

void GridCore::SetRows(GridRows* rows) {
    if (rows_ == rows) return;
    // Runs while rows_ is still the old source; after the assignment that source could no longer
    // be reached.
    UnhookRows();
    rows_ = rows;
    if (rows_) {
        rows_->OnReset = [this] { DatasetReset(); };
        rows_->OnScrolled = [this] { DatasetScrolled(); };
        rows_->OnRecordChanged = [this](int r) { RecordChanged(r); };
    }
    // Before the reset, so that the layout already sees the rows the source has filtered.
    ApplyDataFilter();
    DatasetReset();
}

void GridCore::Adopt(GridColumnCore* column) {
    // The index is the column's place to be, so Adopt has to run before the column is added: as
    // the third column it gets 2.
    column->index_ = int(columns_.size());
    column->grid_ = this;
    column->changed_ = [this] { LayoutChanged(); };
    // Lays the rows out first, so that a sorting hook finds them in the new order.
    column->sortChanged_ = [this] {
        LayoutChanged();
        SortChanged();
    };
}

void GridCore::AddColumn(GridColumnCore* column) {
    // The first column added by hand throws out the ones made from the source's fields; the two
    // kinds never mix.
    if (columnsAreAuto_) {
        columns_.clear();
        columnsAreAuto_ = false;
        // The pointer would otherwise lead to a column that was just destroyed.
        focusedColumn_ = nullptr;
    }
    Adopt(column);
    // columns_ takes ownership of the pointer; the caller must not delete it.
    columns_.emplace_back(column);
    LayoutChanged();
}

void GridCore::RemoveColumns() {
    // Summaries and conditions hold plain pointers to the columns, so they go before the columns
    // do.
    footerSummary.clear();
    groupSummary.clear();
    filterItems.clear();
    columns_.clear();
    focusedColumn_ = nullptr;
    // With the conditions gone, a filter the source still carries is taken off before the rows are
    // laid out.
    ApplyDataFilter();
    LayoutChanged();
}

GridColumnCore* GridCore::ColumnByField(const QString& field) const {
    // Case is ignored and the first match wins; null when no column shows the field.
    for (const auto& c : columns_)
        if (c->FieldName().compare(field, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

void GridCore::BeginUpdate() { ++updateCount_; }

void GridCore::EndUpdate() {
    // Updates nest and the outermost end does the work: two begins, several changes and two ends
    // make one reset, and none if nothing asked for it. An end without a begin is ignored.
    if (updateCount_ == 0 || --updateCount_ > 0 || !pendingReset_) return;
    pendingReset_ = false;
    DatasetReset();
}

void GridCore::LayoutChanged() {
    // Stops the changes that Rebuild and the automatic columns make themselves from laying out
    // once more.
    if (syncing_) return;
    if (updateCount_ > 0) {
        pendingReset_ = true;
        return;
    }
    // Grouping and sorting change the rows; widths and captions only the look.
    Rebuild();
}

void GridCore::SyncLayout() {
    display_.clear();
    std::vector<GridColumnCore*> vis;
    // A grouped column leaves the table, as its value is in the group rows already.
    for (const auto& c : columns_)
        if (c->Visible() && c->GroupIndex() < 0) vis.push_back(c.get());
    // In banded views a column is shown through its band: one whose band is hidden or not in the
    // list does not appear.
    if (bandHeaders) {
        // Columns of visible bands, band by band, in column order inside the band.
        for (int b = 0; b < int(bands.size()); ++b)
            if (bands[b].visible)
                for (auto* c : vis)
                    if (c->BandIndex() == b) display_.push_back(c);
    } else {
        display_ = vis;
    }
}

// Makes viewRows_, the list of what each table row shows, in three steps: choose and order the
// records, cut them into groups, and flatten the groups according to what is expanded. ordered_
// keeps the records in order without regard to collapsed groups; footers and SelectAll use that
// one.
void GridCore::BuildOrder() {
    viewRows_.clear();
    // A closed source counts as empty, and the steps below then yield an empty table.
    const int n = rows_ && rows_->Active() ? rows_->Count() : 0;

    std::vector<GridColumnCore*> groupCols, sortCols;
    for (const auto& c : columns_)
        if (c->GroupIndex() >= 0) groupCols.push_back(c.get());
    // Stable, so columns with the same GroupIndex keep their column order.
    std::stable_sort(groupCols.begin(), groupCols.end(),
                     [](auto* a, auto* b) { return a->GroupIndex() < b->GroupIndex(); });
    sortCols = SortedColumns();
    // The grid's own filter acts here unless the dataset filters itself with it.
    const bool userFilter = Filtering() && !dataFilterOn_;

    // True when view row i is simply record i; ViewRowOfRecord and the fetched footer sums rely on
    // it.
    identity_ = groupCols.empty() && sortCols.empty() && !recordFilter && !userFilter;
    if (identity_) {
        // Plain lists stay lazy: no value is read to lay the rows out.
        groups_.clear();
        // Forgets the last order along with the groups just cleared, so that a later grouped
        // layout cannot match it and go on without groups.
        order_ = {};
        rowOfRecord_.clear();
        viewRows_.resize(n);
        ordered_.resize(n);
        for (int i = 0; i < n; ++i) {
            viewRows_[i].record = i;
            ordered_[i] = i;
        }
        return;
    }

    // The records shown and the values they are ordered by. When neither changed (the dataset only
    // moved, or a column not ordered by changed) the previous order and groups stand.
    OrderKey key;
    // Marks a key that was really worked out, to tell it from the blank order_ a plain list leaves
    // behind.
    key.built = true;
    // Grouping columns come first, as the major keys: records of one group must end up side by
    // side before any other sorting counts.
    for (auto* c : groupCols) key.columns.push_back({c, c->SortOrder(), c->GroupIndex()});
    for (auto* c : sortCols) key.columns.push_back({c, c->SortOrder(), -1});
    key.members.reserve(n);
    // The record filter and the grid's own filter must both accept a record; a rejected one gets
    // no row, no selection and no part in the footers.
    for (int i = 0; i < n; ++i)
        if ((!recordFilter || recordFilter(i)) &&
            (!userFilter || FilterAccepts([&](const QString& f) { return rows_->Value(i, f); })))
            key.members.push_back(i);
    // One flat array with the values of a record side by side: with two key columns the second
    // value of member 3 is at 3 * 2 + 1 = 7.
    key.values.reserve(key.members.size() * key.columns.size());
    for (int rec : key.members)
        for (const auto& k : key.columns) key.values.push_back(rows_->Value(rec, k.column->FieldName()));

    // Comparing the values costs one pass and saves sorting and grouping on every notice that
    // changed nothing in them.
    if (!(key == order_)) {
        order_ = std::move(key);
        const size_t width = order_.columns.size();
        auto val = [&](size_t member, size_t k) -> const QVariant& { return order_.values[member * width + k]; };
        std::vector<int> idx(order_.members.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
        // Sorts positions instead of records; being stable, it leaves records with equal keys in
        // the source's order.
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
            for (size_t k = 0; k < width; ++k) {
                int r = compareValues(val(size_t(a), k), val(size_t(b), k));
                // Only descending turns the result, so a grouping column without a sort of its own
                // runs upwards.
                if (order_.columns[k].sort == soDescending) r = -r;
                if (r) return r < 0;
            }
            return false;
        });
        ordered_.clear();
        for (int i : idx) ordered_.push_back(order_.members[size_t(i)]);

        // Groups, level by level, as consecutive runs of equal values.
        groups_.clear();
        // For each level, the number of the group now being filled, or -1 before the first record.
        std::vector<int> open(groupCols.size(), -1);
        for (int i : idx) {
            const int rec = order_.members[size_t(i)];
            // The outermost level whose value differs from the open group's. That level and all
            // below it start new groups: going from (A, Jan) to (B, Jan) opens B and a new Jan
            // under it.
            int changedFrom = -1;
            for (size_t lv = 0; lv < groupCols.size(); ++lv)
                if (open[lv] < 0 || compareValues(groups_[size_t(open[lv])].value, val(size_t(i), lv)) != 0) {
                    changedFrom = int(lv);
                    break;
                }
            if (changedFrom >= 0)
                for (size_t lv = size_t(changedFrom); lv < groupCols.size(); ++lv) {
                    GridGroup g;
                    g.level = int(lv);
                    // The level above has been brought up to date in this same loop, so the parent
                    // is the right one even when it is new as well.
                    g.parent = lv ? open[lv - 1] : -1;
                    g.value = val(size_t(i), lv);
                    g.text = groupCols[lv]->HeaderText() + QStringLiteral(" : ") +
                             rows_->Text(rec, groupCols[lv]->FieldName());
                    // The key chains the values from the outermost level down, so Jan under A and
                    // Jan under B expand separately. It does not depend on group numbers, which
                    // change with every new order.
                    g.key = (g.parent >= 0 ? groups_[size_t(g.parent)].key : QString()) + QChar(0x1f) + keyText(g.value);
                    groups_.push_back(std::move(g));
                    open[lv] = int(groups_.size()) - 1;
                }
            // A record goes to its group at each level, so an outer group's footer covers its
            // subgroups too and FollowDataset finds all the groups to open.
            for (size_t lv = 0; lv < groupCols.size(); ++lv) groups_[size_t(open[lv])].records.push_back(rec);
        }
    }

    // -1 stays for records that have no row: those filtered out and those in a collapsed group.
    rowOfRecord_.assign(size_t(n), -1);
    if (groupCols.empty()) {
        viewRows_.resize(ordered_.size());
        for (size_t i = 0; i < ordered_.size(); ++i) {
            viewRows_[i].record = ordered_[i];
            rowOfRecord_[size_t(ordered_[i])] = int(i);
        }
        return;
    }

    // Flatten: a group row, then (when expanded) its subgroups or records and its footer.
    for (auto& g : groups_) g.expanded = expandedKeys_.value(g.key, false);
    // Expansion is looked up by key above, and a group not met before starts collapsed; footers
    // appear only when there is something to sum.
    const bool footers = showGroupFooters && !groupSummary.empty();
    // Adds the rows of one group. An expanded group with two records and footers makes four rows:
    // the group row, the two records and the footer.
    std::function<void(int)> emitGroup = [&](int g) {
        const GridGroup& grp = groups_[size_t(g)];
        viewRows_.push_back({GridViewRow::GroupRow, -1, g, grp.level});
        if (!grp.expanded) {
            if (footers && groupFootersWhenCollapsed)
                viewRows_.push_back({GridViewRow::GroupFooterRow, -1, g, grp.level});
            return;
        }
        // Records are listed at the deepest level only; the levels above hold them too, but show
        // subgroups in their place.
        if (grp.level == int(groupCols.size()) - 1) {
            for (int rec : grp.records) {
                rowOfRecord_[size_t(rec)] = int(viewRows_.size());
                viewRows_.push_back({GridViewRow::Data, rec, g, grp.level + 1});
            }
        } else {
            // A subgroup is always made after its parent, so the search can start right behind it.
            for (int c = g + 1; c < int(groups_.size()); ++c)
                if (groups_[size_t(c)].parent == g) emitGroup(c);
        }
        if (footers) viewRows_.push_back({GridViewRow::GroupFooterRow, -1, g, grp.level});
    };
    // Starts from the outermost groups alone; the others are reached through their parents.
    for (int g = 0; g < int(groups_.size()); ++g)
        if (groups_[size_t(g)].parent < 0) emitGroup(g);
}

// Lays everything out again and puts the table back as it was: same focused column, same group row
// or the dataset's current record. The whole run counts as the grid's own doing, so the moves and
// widths it sets are not sent back to the source or the columns.
void GridCore::Rebuild() {
    // Rebuild can run inside another synchronised step, so at the end the flag goes back to what
    // it was instead of to false.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // Runs with syncing_ up: a hook that sets widths or visibility here does not start a second
    // layout.
    if (beforeLayout) beforeLayout();
    // Read before the model's reset, which clears the current cell.
    const int column = std::max(0, FocusedColumn());
    const std::vector<GridColumnCore*> oldDisplay = display_;
    const std::vector<GridViewRow> oldRows = viewRows_;
    // A focused group row stays focused when it is expanded or collapsed.
    QString focusedGroup;
    // Remembered by key, since the group may have another number after BuildOrder.
    if (const int fr = FocusedRow(); fr >= 0 && fr < int(viewRows_.size()) && viewRows_[size_t(fr)].kind == GridViewRow::GroupRow)
        focusedGroup = groups_[size_t(viewRows_[size_t(fr)].group)].key;
    // Good for one layout: DatasetReset sets it just before calling, and any other caller finds it
    // false.
    const bool keep = std::exchange(keepSummaries_, false);
    const std::vector<int> oldOrdered = keep ? ordered_ : std::vector<int>();
    SyncLayout();
    BuildOrder();
    // A move of the dataset leaves the sums over its rows as they were (a list of a year sums them
    // once); anything else may have changed the rows or the columns summed.
    if (!keep || oldDisplay != display_ || oldOrdered != ordered_) {
        footerCache_.clear();
        groupFooterCache_.clear();
    }
    // Records are not compared: when the same number of rows merely swap records the table can
    // keep its state, and repainting the values is enough.
    const bool sameShape = oldDisplay == display_ && oldRows.size() == viewRows_.size() &&
                           std::equal(oldRows.begin(), oldRows.end(), viewRows_.begin(), [](const auto& x, const auto& y) {
                               return x.kind == y.kind && x.group == y.group && x.level == y.level;
                           });
    if (sameShape) {
        // Only values moved: keep the table's state (current cell, a mouse press in progress).
        model_->allChanged();
    } else {
        // Spans belong to row numbers of the old layout, so they are cleared and then set again
        // for the group rows.
        model_->reset();
        table_->clearSpans();
        if (display_.size() > 1)
            for (int r = 0; r < int(viewRows_.size()); ++r)
                if (viewRows_[r].kind == GridViewRow::GroupRow) table_->setSpan(r, 0, 1, int(display_.size()));
    }
    QHeaderView* h = table_->horizontalHeader();
    // Only differing widths are set, which avoids needless resize signals.
    for (int i = 0; i < int(display_.size()); ++i)
        if (h->sectionSize(i) != display_[i]->Width()) h->resizeSection(i, display_[i]->Width());
    // isVisibleTo tells the bars' own state even while the grid is not on screen, where isVisible
    // would be false for all of them.
    if (footer_->isVisibleTo(this) != showFooter || bandHeader_->isVisibleTo(this) != bandHeaders ||
        groupBox_->isVisibleTo(this) != groupByBox || newRow_->isVisibleTo(this) != newItemRow) {
        footer_->setVisible(showFooter);
        bandHeader_->setVisible(bandHeaders);
        groupBox_->setVisible(groupByBox);
        newRow_->setVisible(newItemRow);
        // Gives the table its new height now and not at a later event, so scrolling that follows
        // works with the right size.
        layout()->activate();
    }
    const int rec = rows_ && rows_->Active() ? rows_->Current() : -1;
    int row = ViewRowOfRecord(rec);
    // A focused group row goes before the current record; otherwise closing a group would make the
    // focus jump away from it.
    if (!focusedGroup.isEmpty())
        for (int r = 0; r < int(viewRows_.size()); ++r)
            if (viewRows_[size_t(r)].kind == GridViewRow::GroupRow && groups_[size_t(viewRows_[size_t(r)].group)].key == focusedGroup)
                row = r;
    // Set only when it differs, and the column is held within what is left: with the focus in
    // column 5 and three columns now, it is min(5, 2) = 2.
    if (row >= 0 && (FocusedRow() != row || FocusedColumn() != std::min(column, int(display_.size()) - 1)))
        table_->setCurrentIndex(model_->index(row, std::min(column, int(display_.size()) - 1)));
    // With a single selection the selected record is the current one; -1 empties the selection
    // when there is none.
    if (!multiSelect && plainClickSelects) SetSelectionTo(rec);
    syncing_ = wasSyncing;
    footer_->update();
    bandHeader_->update();
    groupBox_->update();
    newRow_->update();
    table_->horizontalHeader()->viewport()->update();
    table_->viewport()->update();
}

QString GridCore::GroupByBoxText() const {
    std::vector<GridColumnCore*> grouped;
    for (const auto& c : columns_)
        if (c->GroupIndex() >= 0) grouped.push_back(c.get());
    if (grouped.empty()) return QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna");
    // Shown in the order of the levels, as in "A  >  B" for A outside and B inside, whatever the
    // order of the columns.
    std::stable_sort(grouped.begin(), grouped.end(), [](auto* a, auto* b) { return a->GroupIndex() < b->GroupIndex(); });
    QStringList captions;
    for (auto* c : grouped) captions << c->HeaderText();
    return captions.join(QStringLiteral("  >  "));
}

// -1 means the record has no row at the moment: out of range, filtered out or inside a collapsed
// group.
int GridCore::ViewRowOfRecord(int record) const {
    if (identity_) return record >= 0 && record < int(viewRows_.size()) ? record : -1;
    return record >= 0 && record < int(rowOfRecord_.size()) ? rowOfRecord_[size_t(record)] : -1;
}

// Keeps the two lists in step: entry i of selectedMarks_ is the bookmark of entry i of selected_.
// Record numbers shift when rows come and go, and the bookmark is what finds the record again.
void GridCore::AddSelected(int record) {
    selected_.push_back(record);
    selectedMarks_.push_back(rows_ ? rows_->Bookmark(record) : QVariant(record));
}

// Rows changed (post, delete, refresh, filter): the selected records are found again by bookmark;
// a closed dataset forgets them.
void GridCore::RemapSelection() {
    std::vector<int> recs;
    std::vector<QVariant> marks;
    if (rows_ && rows_->Active())
        for (const QVariant& m : selectedMarks_) {
            // A negative number means the record is gone, and it drops out of the selection; two
            // marks that lead to the same record are kept once.
            const int r = rows_->RecordOf(m);
            if (r >= 0 && std::find(recs.begin(), recs.end(), r) == recs.end()) {
                recs.push_back(r);
                marks.push_back(m);
            }
        }
    selected_ = std::move(recs);
    selectedMarks_ = std::move(marks);
}

// Takes in that the source's rows have changed: new automatic columns if needed, then the
// selection, the layout and the current record, in that order.
void GridCore::DatasetReset() {
    if (updateCount_ > 0) {
        // Laid out again once the update ends; meanwhile the rows stay as they are.
        footerCache_.clear();
        groupFooterCache_.clear();
        pendingReset_ = true;
        return;
    }
    // Automatic columns are made again at each reset, since the source may have other fields now;
    // columns added by hand are left alone.
    if (autoColumns && (columns_.empty() || columnsAreAuto_)) {
        const bool wasSyncing = syncing_;
        syncing_ = true;
        columns_.clear();
        focusedColumn_ = nullptr;
        if (rows_ && rows_->Active())
            for (const QString& f : rows_->FieldNames()) {
                GridColumnCore* c = newColumn ? newColumn() : new GridColumnCore;
                c->FieldName = f;
                // As wide as the field's display width or its title, whichever is wider.
                const QFontMetrics fm(styles.Font);
                // A field 200 characters wide is measured as 60 zeros, so that one long text does
                // not fill the window; 8 pixels are added as margin.
                c->Width = std::max(fm.horizontalAdvance(QString(std::min(rows_->DisplayWidth(f), 60), QLatin1Char('0'))),
                                    fm.horizontalAdvance(rows_->DisplayLabel(f))) + 8;
                Adopt(c);
                columns_.emplace_back(c);
            }
        // Stays false when the source is closed or has no fields; the empty list then makes the
        // next reset try again.
        columnsAreAuto_ = !columns_.empty();
        syncing_ = wasSyncing;
    }
    // Before the layout, since cells are painted as selected by record number and the old numbers
    // may now mean other records.
    RemapSelection();
    // The anchor is a view row and means nothing once the rows are gone.
    if (!rows_ || !rows_->Active()) anchorRow_ = -1;
    // Sums survive only when the source says it merely moved. Automatic columns rule that out:
    // they were just made anew, and the cached texts are filed under the old columns.
    keepSummaries_ = !columnsAreAuto_ && rows_ && rows_->Active() && rows_->ResetIsMove();
    Rebuild();
    FollowDataset();
}

void GridCore::DatasetScrolled() {
    if (updateCount_ > 0) {
        pendingReset_ = true;
        return;
    }
    FollowDataset();
}

// The dataset's current record is the grid's focused row; a record inside collapsed groups
// opens them, as the focused record is always shown.
void GridCore::FollowDataset() {
    const int rec = rows_ && rows_->Active() ? rows_->Current() : -1;
    // Another record at the same position (the focused one was deleted) is a move as well.
    const qint64 key = rec >= 0 ? rows_->RecordKey(rec) : -1;
    const bool moved = rec != lastRecord_ || key != lastKey_;
    // Noted before the early return, so a move the grid makes itself is not taken for the
    // dataset's at the next notice.
    lastRecord_ = rec;
    lastKey_ = key;
    if (syncing_) return;
    int row = ViewRowOfRecord(rec);
    // Groups open only after a real move. Otherwise the user could never close the group that
    // holds the current record, as the next notice would open it again.
    if (row < 0 && rec >= 0 && moved && !identity_) {
        const QHash<QString, bool> before = expandedKeys_;
        // Each level's group lists the record, so this opens the whole chain from the outermost
        // group down.
        for (const auto& g : groups_)
            if (std::find(g.records.begin(), g.records.end(), rec) != g.records.end()) expandedKeys_[g.key] = true;
        Rebuild();
        row = ViewRowOfRecord(rec);
        NotifyExpansion(before);
    }
    if (row >= 0 && row != FocusedRow()) {
        syncing_ = true;
        // With the flag up, CurrentRowChanged does not send the same move back to the source.
        table_->setCurrentIndex(model_->index(row, std::max(0, FocusedColumn())));
        syncing_ = false;
    }
    // Scrolls on a move alone; a refresh leaves the user's scroll position where it is.
    if (row >= 0 && moved) table_->scrollTo(model_->index(row, std::max(0, FocusedColumn())));
    if (!multiSelect && plainClickSelects && rec >= 0) SetSelectionTo(rec);
    table_->viewport()->update();
    // Comes last, when the focus and a single selection already stand on the new record.
    if (moved && onFocusedRecordChanged) onFocusedRecordChanged();
    NotifySelection();
}

// Values of one record changed, or of all when the number is negative. Nothing is sorted or
// grouped again here; that waits for a reset.
void GridCore::RecordChanged(int record) {
    // Before the check of updateCount_, so that a footer read during an update is worked out
    // afresh.
    footerCache_.clear();
    groupFooterCache_.clear();
    if (updateCount_ > 0) {
        pendingReset_ = true;
        return;
    }
    if (record < 0) {
        model_->allChanged();
    } else {
        model_->rowChanged(ViewRowOfRecord(record));
    }
    footer_->update();
}

// Carries a move of the table's current cell to the source; FollowDataset is the same path the
// other way.
void GridCore::CurrentRowChanged(int row) {
    if (syncing_ || !rows_ || row < 0 || row >= int(viewRows_.size())) return;
    const GridViewRow& vr = viewRows_[row];
    // Group and footer rows can have the focus without moving the dataset, which stays on its last
    // record.
    if (vr.kind != GridViewRow::Data) return;
    // Copied out, because MoveTo may cause a new layout that replaces the view rows.
    const int record = vr.record;
    if (rows_->Current() != record) {
        const int before = lastRecord_;
        const qint64 beforeKey = lastKey_;
        // Set ahead of the move, so that the notices MoveTo sends find nothing new and do not
        // report the record a second time.
        lastRecord_ = record;
        lastKey_ = rows_->RecordKey(record);
        syncing_ = true;
        try {
            rows_->MoveTo(record);
        } catch (...) {
            // The dataset refused to leave its record (a failed post): stay where it is.
            lastRecord_ = before;
            lastKey_ = beforeKey;
            // Back to where the source says it is, with syncing_ still up so that this correction
            // asks for no further move.
            const int back = ViewRowOfRecord(rows_->Current());
            if (back >= 0) table_->setCurrentIndex(model_->index(back, std::max(0, FocusedColumn())));
            syncing_ = false;
            // Passed on so that the caller learns of the refusal; GridTable::currentChanged then
            // skips the key selection.
            throw;
        }
        syncing_ = false;
        // Read back from the source: leaving a record may have posted it, and the rows may be
        // numbered differently now.
        lastRecord_ = rows_->Current();
        lastKey_ = lastRecord_ >= 0 ? rows_->RecordKey(lastRecord_) : -1;
    }
    // Fires also when the source had not to move, as on the way from a group row to the record
    // that was current all along.
    if (onFocusedRecordChanged) onFocusedRecordChanged();
}

int GridCore::FocusedRow() const { return table_->currentIndex().row(); }

// -1 while a group or footer row has the focus, though the source still has a current record then.
int GridCore::FocusedRecord() const {
    const int row = FocusedRow();
    if (row >= 0 && row < int(viewRows_.size()) && viewRows_[row].kind == GridViewRow::Data)
        return viewRows_[row].record;
    return -1;
}

void GridCore::SetFocusedRow(int row) {
    if (row < 0 || row >= int(viewRows_.size())) return;
    // Deliberately without syncing_: the change runs through currentChanged and takes the source
    // along.
    table_->setCurrentIndex(model_->index(row, std::max(0, FocusedColumn())));
}

void GridCore::SetFocusedRecord(int record) {
    int row = ViewRowOfRecord(record);
    // No view row means a collapsed group or a filter hides the record, so the source moves first
    // and the grid follows.
    if (row < 0 && rows_) {
        rows_->MoveTo(record);  // opens its groups through the scroll notice
        return;
    }
    SetFocusedRow(row);
    if (plainClickSelects && !multiSelect) SetSelectionTo(record);
}

int GridCore::FocusedColumn() const {
    const int c = table_->currentIndex().column();
    return c;
}

void GridCore::SetFocusedColumn(int displayIndex) {
    if (displayIndex < 0 || displayIndex >= int(display_.size())) return;
    // With no focused row yet the first one is used; an empty table is left alone.
    const int row = std::max(0, FocusedRow());
    if (row < int(viewRows_.size())) {
        // Keeps the source on its record. The column hook still runs, as FocusedColumnMoved does
        // not look at this flag.
        syncing_ = true;
        table_->setCurrentIndex(model_->index(row, displayIndex));
        syncing_ = false;
    }
}

bool GridCore::IsSelected(int record) const {
    return std::find(selected_.begin(), selected_.end(), record) != selected_.end();
}

void GridCore::SelectRecord(int record, bool select) {
    auto it = std::find(selected_.begin(), selected_.end(), record);
    if (select && it == selected_.end()) AddSelected(record);
    if (!select && it != selected_.end()) {
        // The mark goes first, while the iterator still gives the position that both lists share.
        selectedMarks_.erase(selectedMarks_.begin() + (it - selected_.begin()));
        selected_.erase(it);
    }
    table_->viewport()->update();
    NotifySelection();
}

void GridCore::ClearSelection() {
    selected_.clear();
    selectedMarks_.clear();
    table_->viewport()->update();
    NotifySelection();
}

void GridCore::SelectAll() {
    ClearSelection();
    // ordered_ holds the records that pass the filters, so those inside collapsed groups are
    // selected as well.
    for (int rec : ordered_) AddSelected(rec);
    table_->viewport()->update();
    NotifySelection();
}

void GridCore::SetMultiSelect(bool multi, bool plainSelects) {
    if (multi == multiSelect && plainSelects == plainClickSelects) return;
    multiSelect = multi;
    plainClickSelects = plainSelects;
    // The old selection may not fit the new mode, so it shrinks to the focused record, or to
    // nothing when plain clicks do not select.
    SetSelectionTo(plainClickSelects ? FocusedRecord() : -1);
    anchorRow_ = -1;
    table_->viewport()->update();
    NotifySelection();
}

// The data rows from the anchor to a row, anchor first.
void GridCore::SelectRange(int anchor, int row) {
    // Works in both directions: from anchor 5 to row 3 it takes 5, 4, 3. Group and footer rows in
    // between are skipped. Both rows must exist, since they are used as indexes unchecked;
    // MouseSelect and KeySelect see to that.
    const int step = row >= anchor ? 1 : -1;
    SetSelectionTo(-1);
    for (int r = anchor;; r += step) {
        if (viewRows_[size_t(r)].kind == GridViewRow::Data) AddSelected(viewRows_[size_t(r)].record);
        if (r == row) break;
    }
}

void GridCore::NotifySelection() {
    // Callers may notify freely: the hook runs only when the list, order included, differs from
    // the one last reported.
    if (selected_ == notifiedSelection_) return;
    notifiedSelection_ = selected_;
    if (onSelectionChanged) onSelectionChanged();
}

// Replaces the selection without telling anyone; callers notify once their change is complete.
void GridCore::SetSelectionTo(int record) {
    selected_.clear();
    selectedMarks_.clear();
    if (record >= 0) AddSelected(record);
}

// The rules for a click: Ctrl toggles a record, Shift takes the range from the anchor, and a plain
// click starts over.
void GridCore::MouseSelect(int row, Qt::KeyboardModifiers mods) {
    if (row < 0 || row >= int(viewRows_.size()) || viewRows_[row].kind != GridViewRow::Data) return;
    const int rec = viewRows_[row].record;
    if (!multiSelect) {
        SetSelectionTo(plainClickSelects ? rec : -1);
    } else if (mods & Qt::ControlModifier) {
        SelectRecord(rec, !IsSelected(rec));
        anchorRow_ = row;
    } else if ((mods & Qt::ShiftModifier) && anchorRow_ >= 0 && anchorRow_ < int(viewRows_.size())) {
        // The anchor stays, so a second Shift+click spans a new range from the same starting row.
        SelectRange(anchorRow_, row);
    } else {
        // Where plain clicks do not select, the click still clears the old selection and sets the
        // anchor.
        SetSelectionTo(plainClickSelects ? rec : -1);
        anchorRow_ = row;
    }
    table_->viewport()->update();
    NotifySelection();
}

void GridCore::KeySelect(int row, int previousRow, Qt::KeyboardModifiers mods) {
    if (row < 0 || row >= int(viewRows_.size()) || viewRows_[row].kind != GridViewRow::Data) return;
    const int rec = viewRows_[row].record;
    if (multiSelect && (mods & Qt::ShiftModifier)) {
        // Shift+arrows select from the row where the extension began to the current one.
        if (anchorRow_ < 0 || anchorRow_ >= int(viewRows_.size()))
            anchorRow_ = previousRow >= 0 && previousRow < int(viewRows_.size()) ? previousRow : row;
        SelectRange(anchorRow_, row);
    } else if (multiSelect && (mods & Qt::ControlModifier)) {
        // Ctrl+arrows move without touching the selection.
    } else {
        // With a single selection the arrows select even where a plain click does not; MouseSelect
        // goes by plainClickSelects alone.
        SetSelectionTo(plainClickSelects || !multiSelect ? rec : -1);
        anchorRow_ = row;
    }
    table_->viewport()->update();
    NotifySelection();
}

void GridCore::SetGroupExpanded(int group, bool expanded) {
    if (group < 0 || group >= int(groups_.size())) return;
    // The state before the change, for NotifyExpansion to compare with.
    const QHash<QString, bool> before = expandedKeys_;
    // Stored under the key, so the group keeps its state when sorting or a refresh gives it
    // another number.
    expandedKeys_[groups_[group].key] = expanded;
    Rebuild();
    NotifyExpansion(before);
}

void GridCore::FullExpand() {
    const QHash<QString, bool> before = expandedKeys_;
    // Reaches the groups that exist now; one that turns up later starts collapsed, as no entry is
    // stored for it.
    for (const auto& g : groups_) expandedKeys_[g.key] = true;
    Rebuild();
    NotifyExpansion(before);
}

void GridCore::FullCollapse() {
    const QHash<QString, bool> before = expandedKeys_;
    for (const auto& g : groups_) expandedKeys_[g.key] = false;
    Rebuild();
    NotifyExpansion(before);
}

// Reports each group whose state differs from the one before. It runs after the layout, so the
// hook sees the new rows and valid group numbers.
void GridCore::NotifyExpansion(const QHash<QString, bool>& before) {
    if (!onGroupExpandedChanged) return;
    // Size and state are read anew at each turn, as the hook may itself change the groups.
    for (int g = 0; g < int(groups_.size()); ++g) {
        const bool now = groups_[size_t(g)].expanded;
        if (before.value(groups_[size_t(g)].key, false) != now) onGroupExpandedChanged(g, now);
    }
}

// ---- sorting ----

std::vector<GridColumnCore*> GridCore::SortedColumns() const {
    std::vector<GridColumnCore*> out;
    for (const auto& c : columns_)
        if (c->SortOrder() != soNone && c->GroupIndex() < 0) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const GridColumnCore* a, const GridColumnCore* b) {
        // A sorted column without an index goes behind the numbered ones: indexes -1, 1, 0 give
        // the third column, the second, then the first. Equal ones keep column order.
        const int x = a->SortIndex() < 0 ? INT_MAX : a->SortIndex();
        const int y = b->SortIndex() < 0 ? INT_MAX : b->SortIndex();
        return x < y;
    });
    return out;
}

void GridCore::SortChanged() {
    // Only the hook is held back: the rows have been laid out already when this runs, and
    // EndSortChange makes one report out of many.
    if (sortBatch_ > 0) {
        sortPending_ = true;
        return;
    }
    if (onSortingChanged) onSortingChanged();
}

void GridCore::EndSortChange() {
    // Nested batches count down, and the last one reports, provided something changed in between.
    if (sortBatch_ == 0 || --sortBatch_ > 0 || !sortPending_) return;
    sortPending_ = false;
    if (onSortingChanged) onSortingChanged();
}

// ---- editing ----

bool GridCore::CanEditCell(GridColumnCore* column, int record) {
    if (!onInitEdit) return true;
    bool allowed = false;
    // A handler that aborts refuses the editor silently.
    Run([&] { allowed = onInitEdit(column, record); });
    // Still false when the hook threw, which refuses the editor.
    return allowed;
}

// Writes a value the way a click does, without an editor: moves to the record, stores, refreshes,
// then tells the handlers.
void GridCore::SetCellValue(int record, GridColumnCore* column, const QVariant& value) {
    if (!rows_ || !rows_->Active() || record < 0 || !column) return;
    // The source changes its current record, so it has to stand on this one first.
    if (rows_->Current() != record) SetFocusedRecord(record);
    rows_->SetValue(record, column->FieldName(), value, column->ImmediatePost);
    // The sums are dropped here too, so the footer is right even before the source reports the
    // change.
    footerCache_.clear();
    groupFooterCache_.clear();
    model_->rowChanged(ViewRowOfRecord(record));
    footer_->update();
    if (column->OnChange) {
        // Copied for the same reason as in setData: the handler may replace the columns and itself
        // with them.
        auto handler = column->OnChange;
        handler(column);
    }
    if (column->Kind == GridColumnKind::CheckBox && onCheckChanged) onCheckChanged(column);
}

void GridCore::FocusedColumnMoved() {
    const int c = table_->currentIndex().column();
    GridColumnCore* now = c >= 0 && c < int(display_.size()) ? display_[size_t(c)] : nullptr;
    if (!now || now == focusedColumn_) return;
    GridColumnCore* previous = focusedColumn_;
    // Stored before the hook runs, so a hook that moves the focus again starts from the right
    // column.
    focusedColumn_ = now;
    if (onFocusedColumnChanged) Run([&] { onFocusedColumnChanged(previous, now); });
}

void GridCore::ClickNewItemRow() {
    if (!TakeClickFocus()) return;
    Run([&] {
        if (!rows_ || !rows_->Active() || !editing || !inserting || !rows_->CanModify()) return;
        // Open changes are posted first; if that fails the exception skips the append and the user
        // stays on the record.
        rows_->PostPending();
        rows_->Append();
    });
    // A grid that belongs to no control has no form to give it the focus, so it takes the focus
    // itself.
    if (!Control::FromWidget(this)) table_->setFocus(Qt::MouseFocusReason);
}

// ---- the grid's own filter ----

namespace {
// Matches as LIKE does: a percent sign stands for any run of characters and an underscore for
// exactly one, while all else is literal and case is ignored. The whole text has to fit: "ab%"
// accepts "ABC" but not "cab".
bool likeMatches(const QString& text, const QString& pattern) {
    QString rx;
    for (QChar ch : pattern) {
        if (ch == QLatin1Char('%')) rx += QStringLiteral(".*");
        else if (ch == QLatin1Char('_')) rx += QLatin1Char('.');
        else rx += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

bool itemMatches(const GridFilterItem& item, const QVariant& v) {
    // Null sorts before any value, so a Null field satisfies foLess and foNotEqual against a given
    // value.
    const int r = compareValues(v, item.Value);
    switch (item.Operator) {
    case foEqual:
        return r == 0;
    case foNotEqual:
        return r != 0;
    case foLess:
        return r < 0;
    case foLessEqual:
        return r <= 0;
    case foGreater:
        return r > 0;
    case foGreaterEqual:
        return r >= 0;
    case foLike:
        return likeMatches(v.toString(), item.Value.toString());
    case foNotLike:
        return !likeMatches(v.toString(), item.Value.toString());
    }
    return false;
}
}  // namespace

// Takes a function that yields field values, so the same test serves the source's own filter and
// BuildOrder.
bool GridCore::FilterAccepts(const std::function<QVariant(const QString& field)>& value) const {
    if (!Filtering()) return true;
    // Alternatives of one column, all columns together.
    std::vector<GridColumnCore*> seen;
    // The column's first condition stands for all of them: City = A, City = B and Year = 1 mean (A
    // or B) and 1. The field is read once per column.
    for (const auto& item : filterItems) {
        if (!item.Column || std::find(seen.begin(), seen.end(), item.Column) != seen.end()) continue;
        seen.push_back(item.Column);
        const QVariant v = value(item.Column->FieldName());
        bool any = false;
        for (const auto& other : filterItems)
            if (other.Column == item.Column && itemMatches(other, v)) {
                any = true;
                break;
            }
        // One column without a match is enough to reject the record.
        if (!any) return false;
    }
    return true;
}

// Offers the texts as the cells show them, each once and sorted, with empty ones left out. It
// reads the source's records and not the view rows, so values the grid itself hides can still be
// chosen.
QStringList GridCore::FilterValues(GridColumnCore* column) const {
    QStringList out;
    if (!rows_ || !rows_->Active() || !column) return out;
    const int n = rows_->Count();
    for (int r = 0; r < n; ++r) {
        const QString text = CellText(r, column);
        if (!text.isEmpty() && !out.contains(text)) out << text;
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return out;
}

// Turns a text chosen in the menu into a condition on the column. The condition needs the field's
// value, so the first record showing that text supplies it; empty text means the column is no
// longer filtered.
void GridCore::UserFilterBy(GridColumnCore* column, const QString& text) {
    if (!column) return;
    QVariant value;
    bool found = text.isEmpty();
    if (!found && rows_ && rows_->Active())
        for (int r = 0, n = rows_->Count(); r < n && !found; ++r)
            if (CellText(r, column) == text) {
                value = rows_->Value(r, column->FieldName());
                found = true;
            }
    // A text no record shows leaves the filter as it was.
    if (!found) return;
    // A choice replaces the column's earlier conditions; those of other columns stay and are
    // combined with it.
    filterItems.erase(std::remove_if(filterItems.begin(), filterItems.end(),
                                     [&](const GridFilterItem& i) { return i.Column == column; }),
                      filterItems.end());
    if (!text.isEmpty()) filterItems.push_back({column, foEqual, value, text});
    filterActive = true;
    FilterChanged();
}

void GridCore::FilterChanged() {
    if (dataFilterOn_ && rows_ && Filtering()) {
        // The dataset filters again with the new conditions.
        rows_->SetRowFilter(nullptr);
        dataFilterOn_ = false;
    }
    ApplyDataFilter();
    Rebuild();
    FollowDataset();
}

void GridCore::SetAutoDataSetFilter(bool on) {
    if (on == autoDataSetFilter_) return;
    autoDataSetFilter_ = on;
    FilterChanged();
}

void GridCore::ApplyDataFilter() {
    const bool wanted = autoDataSetFilter_ && Filtering() && rows_ && rows_->Active();
    // The source filters again at each change, so nothing is sent when the wanted state already
    // holds.
    if (wanted == dataFilterOn_) return;
    if (!wanted) {
        // Lowered before the call, so a layout the source triggers from inside it already reckons
        // with the filter being off.
        dataFilterOn_ = false;
        if (rows_) rows_->SetRowFilter(nullptr);
        return;
    }
    // The source answers whether it takes the filter. If it does not, the flag stays false and
    // BuildOrder applies the same conditions itself.
    dataFilterOn_ = rows_->SetRowFilter([this](const std::function<QVariant(const QString&)>& value) {
        return FilterAccepts(value);
    });
}

QString GridCore::CellText(int record, const GridColumnCore* column) const {
    if (!rows_ || record < 0) return {};
    if (!column->DisplayFormat().isEmpty()) {
        const QVariant v = rows_->Value(record, column->FieldName());
        // A Null is shown as nothing and never formatted, so it does not look like a zero.
        if (!v.isValid() || v.isNull()) return {};
        if (v.typeId() == QMetaType::QDateTime) return rtl::FormatDateTime(column->DisplayFormat(), v.toDateTime());
        if (v.typeId() == QMetaType::QDate) return rtl::FormatDateTime(column->DisplayFormat(), v.toDate());
        bool ok = false;
        const double d = v.toDouble(&ok);
        // The field must be numeric as well: a code kept as the text "007" would convert to 7, and
        // it goes on to the source's own text instead.
        if (ok && rows_->IsNumeric(column->FieldName())) return rtl::FormatFloat(column->DisplayFormat(), d);
    }
    return rows_->Text(record, column->FieldName());
}

namespace {
int qtAlignment(int alignment) {
    switch (TAlignment(alignment)) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

int GridCore::CellAlignment(const GridColumnCore* column) const {
    // A negative alignment means the column sets none; then the field's decides, and left is the
    // last resort.
    if (column->Alignment() >= 0) return qtAlignment(column->Alignment());
    if (rows_ && rows_->Active() && rows_->HasField(column->FieldName()))
        return qtAlignment(rows_->FieldAlignment(column->FieldName()));
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Works out text and look of a cell in layers: base colours, alternate rows, selection, the
// screen's draw hook, then a check that the text can be read. Later layers win. The delegate
// paints from the result.
GridCanvas GridCore::CellCanvas(int row, int displayColumn, GridCellInfo* infoOut, QRect bounds) const {
    GridCanvas c;
    GridCellInfo info;
    info.Bounds = bounds;
    const GridViewRow& vr = viewRows_.at(row);
    info.Column = display_.at(displayColumn);
    info.Row = row;
    info.Grid = this;
    c.Font.Color = FromQColor(styles.ContentText);
    c.Brush.Color = FromQColor(styles.Content);
    if (vr.kind == GridViewRow::GroupRow) {
        c.Brush.Color = FromQColor(styles.Group);
        c.Font.Color = FromQColor(styles.GroupText);
        info.Text = displayColumn == 0 ? groups_[vr.group].text : QString();
        if (infoOut) *infoOut = info;
        return c;
    }
    if (vr.kind == GridViewRow::GroupFooterRow) {
        c.Brush.Color = FromQColor(styles.Footer);
        c.Font.Color = FromQColor(styles.FooterText);
        // The cast is needed because the footer texts are worked out on demand and kept in a
        // cache.
        info.Text = const_cast<GridCore*>(this)->GroupFooterText(vr.group, displayColumn);
        if (infoOut) *infoOut = info;
        return c;
    }
    info.RecordIndex = vr.record;
    info.Text = CellText(vr.record, info.Column);
    info.Value = rows_ ? rows_->Value(vr.record, info.Column->FieldName()) : QVariant();
    info.Focused = row == FocusedRow();
    // With rowSelect each cell of the focused row counts as focused; otherwise only the one in the
    // focused column does.
    const bool focusedCell = info.Focused && (rowSelect || displayColumn == std::max(0, FocusedColumn()));
    // With rowSelect or multiSelect a selected record is marked across the row, otherwise in the
    // focused cell alone. The focused cell counts as selected too, unless multiSelect is on
    // without focusedDrawnSelected.
    info.Selected = (IsSelected(vr.record) && (rowSelect || multiSelect || focusedCell)) ||
                    (focusedCell && (!multiSelect || focusedDrawnSelected));
    // Counted by view row, so a group row takes a turn in the alternation.
    if (styles.ContentEven.isValid() && row % 2 == 0) c.Brush.Color = FromQColor(styles.ContentEven);
    if (styles.ContentOdd.isValid() && row % 2 == 1) c.Brush.Color = FromQColor(styles.ContentOdd);
    // Without the keyboard focus the selection stays visible in its inactive colours.
    const bool active = table_->hasFocus();
    if (info.Selected) {
        c.Brush.Color = FromQColor(active ? styles.Selection : styles.Inactive);
        c.Font.Color = FromQColor(active ? styles.SelectionText : styles.InactiveText);
    }
    // Runs after the selection colours are set, so the hook can read them and override them.
    if (onDrawCell) {
        if (painting_) {
            // A failing hook must not unwind through the paint event; its error goes to the handler.
            const_cast<GridCore*>(this)->Run([&] { onDrawCell(c, info); });
        } else {
            // Outside painting an exception goes straight to whoever asked for the canvas.
            onDrawCell(c, info);
        }
    }
    if (info.Selected && ContrastRatio(c.Font.Color, c.Brush.Color) < kReadableContrast) {
        // A screen that colours its rows by situation keeps that colour on the selection's dark
        // background, where it cannot be read: the selected row takes the selection's text colour,
        // or black or white when the screen painted the background too.
        const TColor selectionText = FromQColor(active ? styles.SelectionText : styles.InactiveText);
        // On navy, for instance, black reaches a contrast of about 1.3 and white about 16, so the
        // last step takes white.
        if (ContrastRatio(selectionText, c.Brush.Color) >= kReadableContrast)
            c.Font.Color = selectionText;
        else
            c.Font.Color = ContrastRatio(clBlack, c.Brush.Color) >= ContrastRatio(clWhite, c.Brush.Color) ? clBlack : clWhite;
    }
    if (infoOut) *infoOut = info;
    return c;
}

QString GridCore::CellHint(int row, int displayColumn) const {
    // Group and footer rows have no record to ask about, so their hint is empty.
    if (!onCellHint || row < 0 || row >= int(viewRows_.size()) || viewRows_[row].kind != GridViewRow::Data) return {};
    return onCellHint(display_.at(displayColumn), viewRows_[row].record);
}

void GridCore::MouseMoved(int row, int displayColumn, const QPoint& global) {
    if (!onMouseMove) return;
    // Off the data cells the hook still runs, with no column and record -1, so it can end whatever
    // it shows under the pointer.
    const bool dado = row >= 0 && row < int(viewRows_.size()) && viewRows_[row].kind == GridViewRow::Data &&
                      displayColumn >= 0 && displayColumn < int(display_.size());
    Run([&] { onMouseMove(dado ? display_.at(displayColumn) : nullptr, dado ? viewRows_[row].record : -1, global); });
}

void GridCore::MouseLeft() {
    if (onMouseLeave) Run(onMouseLeave);
}

void GridCore::MouseReleased(QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos) {
    if (!onMouseUp) return;
    // Releases come from the header and from the table, each with its own origin; the hook gets
    // one position measured from the grid's corner.
    const QPoint onGrid = from->mapTo(this, pos);
    Run([&] { onMouseUp(button, modifiers, onGrid); });
}

// What a left click does once the current cell has moved: first the selection, then the cell-click
// hook, then the action of the column's kind. The hooks thus find the selection already changed.
void GridCore::ClickCell(int row, int displayColumn, Qt::KeyboardModifiers modifiers, bool onCellButton) {
    if (row < 0 || row >= int(viewRows_.size())) return;
    const GridViewRow& vr = viewRows_[row];
    // A group row takes no part in the selection, so the records selected before stay so.
    if (vr.kind == GridViewRow::GroupRow) return;
    MouseSelect(row, modifiers);
    if (vr.kind != GridViewRow::Data || displayColumn < 0 || displayColumn >= int(display_.size())) return;
    GridColumnCore* col = display_[displayColumn];
    if (onCellClick) onCellClick(col, vr.record);
    if (col->Kind == GridColumnKind::CheckBox) {
        ToggleCheck(vr.record, col);
    } else if (col->Kind == GridColumnKind::Button || (col->Kind == GridColumnKind::ButtonEdit && onCellButton)) {
        // A Button cell reacts anywhere, a ButtonEdit cell only on its button, so a click on the
        // text can be used to edit. The column's handler goes before the grid's.
        if (col->OnButtonClick) col->OnButtonClick(col);
        if (onButtonClick) onButtonClick(col);
    }
}

bool GridCore::InsertKey() {
    // False hands the key on to the table; true means it has been dealt with.
    if (!rows_ || !rows_->Active() || !editing || !inserting || !rows_->CanModify()) return false;
    rows_->Insert();
    return true;
}

bool GridCore::DeleteKey() {
    if (!rows_ || !rows_->Active() || !deleting || !rows_->CanModify() || rows_->Current() < 0) return false;
    // Declining still counts as handled, so the key does not go on to the table.
    if (confirmDelete && MessageDlg(QStringLiteral("Excluir registro?"), mtConfirmation, mbOKCancel) != mrOk) return true;
    rows_->Delete();
    return true;
}

void GridCore::ToggleCheck(int record, GridColumnCore* column) {
    if (!rows_ || !editing || column->ReadOnly() || !column->Editing()) return;
    // Moves first, so that CanEditCell and the write both deal with the current record.
    if (rows_->Current() != record) SetFocusedRecord(record);
    if (!CanEditCell(column, record)) return;
    const QVariant v = rows_->Value(record, column->FieldName());
    // Whatever is not CheckedValue counts as unchecked, Null included, so the first click on an
    // empty field ticks it.
    const bool checked = v.isValid() && compareValues(v, column->CheckedValue) == 0;
    SetCellValue(record, column, checked ? column->UncheckedValue : column->CheckedValue);
}

// Works out one summary over the given records. Null values take no part in sums, averages and
// extremes: 10, Null and 20 average to 15, while their count is 3.
QVariant GridCore::SummaryValue(const GridSummaryItem& item, const std::vector<int>& records) const {
    if (!rows_ || !item.Column) return {};
    if (item.Kind == skCount) return int(records.size());
    double sum = 0;
    int count = 0;
    QVariant best;
    rows_->ForEachValue(records, item.Column->FieldName(), [&](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return;
        if (item.Kind == skMin || item.Kind == skMax) {
            // The first value becomes the best without a comparison. As compareValues does the
            // rest, the extremes work for dates and texts too.
            const int r = best.isValid() ? compareValues(v, best) : 0;
            if (!best.isValid() || (item.Kind == skMin ? r < 0 : r > 0)) best = v;
            return;
        }
        sum += v.toDouble();
        ++count;
    });
    switch (item.Kind) {
    case skSum:
        return sum;
    case skAverage:
        // Without a single value there is no average, and the invalid result shows as an empty
        // footer.
        return count ? QVariant(sum / count) : QVariant();
    case skMin:
    case skMax:
        return best;
    default:
        return {};
    }
}

void GridCore::computeFooterValues() {
    footerValues_.assign(footerSummary.size(), QVariant());
    // Each summed field is read once per record, all of them in one pass: a list of a year is
    // walked once, not once per footer item.
    struct Acc {
        double sum = 0;
        int count = 0;
        QVariant best;
        // The place of the item's field in the list of fields to read, or -1 when nothing has to
        // be read for it.
        int field = -1;
        TcxSummaryKind kind = skSum;
        // The sum and the number came from the source, so the item is finished without a reading
        // of its own.
        bool fetched = false;
    };
    std::vector<Acc> acc(footerSummary.size());
    QStringList fields;
    for (size_t i = 0; i < footerSummary.size(); ++i) {
        const GridSummaryItem& item = footerSummary[i];
        if (!rows_ || !item.Column) continue;
        if (item.Kind == skCount) {
            // The number of records that pass the filters, including those in collapsed groups.
            footerValues_[i] = int(ordered_.size());
            continue;
        }
        const QString name = item.Column->FieldName();
        acc[i].kind = item.Kind;
        // Sums and averages of a plain list over every record come from the reading of the rows,
        // when the source made them and nothing changed since.
        if (identity_ && (item.Kind == skSum || item.Kind == skAverage) && int(ordered_.size()) == rows_->Count() &&
            rows_->FetchedSum(name, acc[i].sum, acc[i].count)) {
            acc[i].fetched = true;
            continue;
        }
        // Items on the same field share one reading: a sum and an average of one column add a
        // single entry.
        int f = int(fields.indexOf(name));
        if (f < 0) {
            f = int(fields.size());
            fields << name;
        }
        acc[i].field = f;
    }
    if (!fields.isEmpty()) {
        // The values come in the order of fields, one array per record, and every item picks its
        // own by position.
        rows_->ForEachRecord(ordered_, fields, [&](const QVariant* values) {
            for (size_t i = 0; i < acc.size(); ++i) {
                Acc& a = acc[i];
                if (a.field < 0) continue;
                const QVariant& v = values[a.field];
                const TcxSummaryKind kind = a.kind;
                // Numbers straight from the value (never Null); the general test and conversion
                // only for the rest.
                if (kind != skMin && kind != skMax) {
                    // This runs once per record and item, so the two common types are read without
                    // a conversion.
                    const int type = v.typeId();
                    if (type == QMetaType::Double) {
                        a.sum += *static_cast<const double*>(v.constData());
                        ++a.count;
                        continue;
                    }
                    if (type == QMetaType::LongLong) {
                        a.sum += double(*static_cast<const qlonglong*>(v.constData()));
                        ++a.count;
                        continue;
                    }
                }
                // isNull is true for an invalid value too, so no separate test is needed.
                if (v.isNull()) continue;
                if (kind == skMin || kind == skMax) {
                    const int r = a.best.isValid() ? compareValues(v, a.best) : 0;
                    if (!a.best.isValid() || (kind == skMin ? r < 0 : r > 0)) a.best = v;
                    continue;
                }
                // Numbers straight from the value; the general conversion only for the rest.
                switch (v.typeId()) {
                    case QMetaType::Double:
                        a.sum += *static_cast<const double*>(v.constData());
                        break;
                    case QMetaType::LongLong:
                        a.sum += double(*static_cast<const qlonglong*>(v.constData()));
                        break;
                    case QMetaType::Int:
                        a.sum += *static_cast<const int*>(v.constData());
                        break;
                    default:
                        a.sum += v.toDouble();
                        break;
                }
                ++a.count;
            }
        });
    }
    for (size_t i = 0; i < acc.size(); ++i) {
        // Counts were filled in above and items without a column stay invalid, so both are passed
        // over here.
        if (acc[i].field < 0 && !acc[i].fetched) continue;
        switch (footerSummary[i].Kind) {
        case skSum:
            footerValues_[i] = acc[i].sum;
            break;
        case skAverage:
            footerValues_[i] = acc[i].count ? QVariant(acc[i].sum / acc[i].count) : QVariant();
            break;
        case skMin:
        case skMax:
            footerValues_[i] = acc[i].best;
            break;
        default:
            break;
        }
    }
}

QString GridCore::SummaryText(GridSummaryItem& item, const std::vector<int>& records) {
    return SummaryValueText(item, SummaryValue(item, records));
}

QString GridCore::SummaryValueText(GridSummaryItem& item, const QVariant& v) {
    QString text;
    if (v.isValid() && !v.isNull()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // The type is checked besides the conversion, so a text or a date that happens to convert
        // is not printed as a number.
        if (ok && isNumber(v)) {
            text = item.Format.isEmpty() ? QString::number(d) : rtl::FormatFloat(item.Format, d);
        } else {
            text = v.toString();
        }
    }
    // Called even when the value is Null, so a handler can put a text where nothing would be
    // shown.
    if (item.OnGetText) item.OnGetText(item, v, text);
    return text;
}

// Gives the summaries under a column from two stores: footerValues_, worked out for all items in
// one go, and footerCache_, the finished text per column. Clearing the cache is the signal that
// both are out of date.
QString GridCore::FooterText(int displayColumn) {
    if (displayColumn < 0 || displayColumn >= int(display_.size())) return {};
    // Items are added straight to the list, so a change in their number is how the grid notices
    // that the cached texts no longer fit.
    if (footerSummary.size() != footerItemsSeen_) {
        footerCache_.clear();
        footerItemsSeen_ = footerSummary.size();
    }
    auto cached = footerCache_.constFind(display_[displayColumn]);
    if (cached != footerCache_.constEnd()) return *cached;
    // An empty cache means the first column asked since a change. The columns after it find the
    // values ready, as even a column without items leaves an entry.
    if (footerCache_.isEmpty() || footerValues_.size() != footerSummary.size()) computeFooterValues();
    QStringList parts;
    for (size_t i = 0; i < footerSummary.size(); ++i)
        if (footerSummary[i].Column == display_[displayColumn])
            parts << SummaryValueText(footerSummary[i], footerValues_[i]);
    // Several items under one column are joined by a space, in the order they were added.
    return footerCache_[display_[displayColumn]] = parts.join(QLatin1Char(' '));
}

QString GridCore::GroupFooterText(int group, int displayColumn) {
    if (group < 0 || group >= int(groups_.size()) || displayColumn < 0 || displayColumn >= int(display_.size()))
        return {};
    if (groupSummary.size() != groupItemsSeen_) {
        groupFooterCache_.clear();
        groupItemsSeen_ = groupSummary.size();
    }
    // Group and column in one number, the column in the low 20 bits: group 3 and column 2 give 3 *
    // 1048576 + 2 = 3145730.
    const qint64 key = (qint64(group) << 20) | displayColumn;
    auto cached = groupFooterCache_.constFind(key);
    if (cached != groupFooterCache_.constEnd()) return *cached;
    QStringList parts;
    for (auto& item : groupSummary)
        if (item.Column == display_[displayColumn]) parts << SummaryText(item, groups_[group].records);
    return groupFooterCache_[key] = parts.join(QLatin1Char(' '));
}

// Sets each shown column to its widest content among title, data rows on show and footer. Records
// in collapsed groups have no row and so are not measured.
void GridCore::ApplyBestFit() {
    QFontMetrics fm(styles.Font);
    QFont bold = styles.Font;
    // Titles are measured in bold, which leaves some room in case they are drawn heavier than the
    // cells.
    bold.setBold(true);
    QFontMetrics fmb(bold);
    const size_t n = display_.size();
    std::vector<int> widths(n);
    for (size_t i = 0; i < n; ++i) {
        widths[i] = fmb.horizontalAdvance(display_[i]->HeaderText());
        // A check box column shows no text, so it needs the room of the box and its title alone.
        if (display_[i]->Kind == GridColumnKind::CheckBox) widths[i] = std::max(widths[i], 16);
    }
    // Record after record, each one's cells together: a year of notes is read once, not once per
    // column. A long list repeats its texts down a column (a few suppliers, a year of dates): each is
    // measured once, up to a few thousand of them a column (past that a column's texts are its own).
    constexpr int kMeasuredTexts = 4096;
    std::vector<QHash<QString, int>> measured(n);
    for (const auto& vr : viewRows_) {
        if (vr.kind != GridViewRow::Data) continue;
        for (size_t i = 0; i < n; ++i) {
            if (display_[i]->Kind == GridColumnKind::CheckBox) continue;
            const QString text = CellText(vr.record, display_[i]);
            QHash<QString, int>& seen = measured[i];
            auto it = seen.constFind(text);
            int w;
            if (it != seen.constEnd()) {
                w = *it;
            } else {
                w = fm.horizontalAdvance(text);
                // Past the limit a text is still measured but no longer remembered, which bounds
                // the memory used.
                if (seen.size() < kMeasuredTexts) seen.insert(text, w);
            }
            widths[i] = std::max(widths[i], w);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (auto& item : footerSummary)
            if (item.Column == display_[i]) widths[i] = std::max(widths[i], fm.horizontalAdvance(SummaryText(item, ordered_)));
        // Keeps the new width from starting a layout for each column in turn.
        syncing_ = true;
        // The 12 pixels leave room for the margins that the delegate and the footer keep beside
        // their texts.
        display_[i]->Width = widths[i] + 12;
        syncing_ = false;
    }
    QHeaderView* h = table_->horizontalHeader();
    // The header reports each resize, and the flag stops these widths from being stored a second
    // time as the user's.
    syncing_ = true;
    for (int i = 0; i < int(display_.size()); ++i) h->resizeSection(i, display_[i]->Width());
    syncing_ = false;
    footer_->update();
}

}  // namespace ui

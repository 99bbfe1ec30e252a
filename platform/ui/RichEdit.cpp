/*
 * Keeps a rich edit as a column of text blocks in a Qt text document, one block for each line, and
 * gives each line the colour and styles that SelAttributes holds when it is added. RichLines
 * stores nothing itself and forwards to the edit, so what it returns is read from the document at
 * that moment. SetText and Lines().Add both end in AddLine, which appends at the end of the
 * document and moves selStart_ there.
 */
#include "platform/ui/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ui {

namespace {

QTextCharFormat Formato(const TTextAttributes& a) {
    QTextCharFormat f;
    f.setForeground(ToQColor(a.Color));
    f.setFontWeight((a.Style & fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(a.Style & fsItalic);
    f.setFontUnderline(a.Style & fsUnderline);
    f.setFontStrikeOut(a.Style & fsStrikeOut);
    return f;
}

// Reads back what Formato wrote. A format with no foreground brush counts as clWindowText, and a
// weight of Bold or heavier counts as bold.
TTextAttributes Atributos(const QTextCharFormat& f) {
    TTextAttributes a;
    a.Color = f.foreground().style() == Qt::NoBrush ? clWindowText : FromQColor(f.foreground().color());
    a.Style = 0;
    if (f.fontWeight() >= QFont::Bold) a.Style |= fsBold;
    if (f.fontItalic()) a.Style |= fsItalic;
    if (f.fontUnderline()) a.Style |= fsUnderline;
    if (f.fontStrikeOut()) a.Style |= fsStrikeOut;
    return a;
}

}  // namespace

int RichLines::Count() const {
    return int(edit_.LineList().size());
}

QString RichLines::Strings(int i) const {
    return edit_.LineList().value(i);
}

void RichLines::Add(const QString& s) {
    edit_.AddLine(s);
}

void RichLines::Clear() {
    edit_.Clear();
}

QStringList RichLines::List() const {
    return edit_.LineList();
}

RichEdit::RichEdit(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QTextEdit, name) {
    InitColor(clWindow);
    SetTabStop(true);
    TextEdit()->setTabChangesFocus(true);
    TextEdit()->setAcceptRichText(false);
    TextEdit()->setLineWrapMode(QTextEdit::NoWrap);
    widget_->resize(185, 89);
    if (parent) SetParent(parent);
}

QTextEdit* RichEdit::TextEdit() const {
    return static_cast<QTextEdit*>(widget_.data());
}

QStringList RichEdit::LineList() const {
    QStringList lines;
    if (!widget_) return lines;
    const QTextDocument* doc = TextEdit()->document();
    // An empty document has one empty block and no line.
    if (doc->isEmpty()) return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

QString RichEdit::Text() const {
    return LineList().join(QLatin1Char('\n'));
}

// The text is cut at line breaks of either kind and fed to AddLine, so the new lines take the
// current SelAttributes: "a\r\nb" becomes two lines.
void RichEdit::SetText(const QString& text) {
    Clear();
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty()) return;
    for (const QString& line : t.split(QLatin1Char('\n'))) AddLine(line);
}

void RichEdit::Clear() {
    if (widget_) TextEdit()->clear();
    selStart_ = 0;
}

int RichEdit::GetTextLen() const {
    if (!widget_) return 0;
    const QTextDocument* doc = TextEdit()->document();
    // Qt counts a separator after each block, the last one included. Lines "ab" and "c" give 5
    // characters, so the length is 4: the three letters and the break between them.
    return doc->isEmpty() ? 0 : doc->characterCount() - 1;
}

void RichEdit::SetSelStart(int position) {
    selStart_ = std::clamp(position, 0, GetTextLen());
}

void RichEdit::AddLine(const QString& s) {
    if (!widget_) return;
    QTextDocument* doc = TextEdit()->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat format = Formato(SelAttributes);
    // An empty document already has a block, which the first line fills. Later lines open their
    // own block with a plain block format.
    if (!doc->isEmpty()) cursor.insertBlock(QTextBlockFormat(), format);
    cursor.setCharFormat(format);
    QString line = s;
    line.remove(QLatin1Char('\r'));
    cursor.insertText(line, format);
    selStart_ = GetTextLen();
    TextEdit()->moveCursor(QTextCursor::End);
    TextEdit()->ensureCursorVisible();
}

TTextAttributes RichEdit::LineAttributes(int i) const {
    // Outside the existing lines the answer is what the next added line would be written in.
    if (!widget_ || i < 0 || i >= int(LineList().size())) return SelAttributes;
    const QTextBlock block = TextEdit()->document()->findBlockByNumber(i);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && fragment.length() > 0) return Atributos(fragment.charFormat());
    }
    // An empty line has no fragment to ask, so the character format of its block answers.
    return Atributos(block.charFormat());
}

void RichEdit::SetReadOnly(bool v) {
    readOnly_ = v;
    if (widget_) TextEdit()->setReadOnly(v);
}

void RichEdit::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    if (!widget_) return;
    TextEdit()->setHorizontalScrollBarPolicy((s == ssHorizontal || s == ssBoth) ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAsNeeded);
    TextEdit()->setVerticalScrollBarPolicy((s == ssVertical || s == ssBoth) ? Qt::ScrollBarAlwaysOn
                                                                            : Qt::ScrollBarAsNeeded);
}

}  // namespace ui

#pragma once
// Rich text edit (TRichEdit): lines in colours and font styles. As the screens write a coloured
// result table: caret to the end, attributes of the selection, then the line.
//
//   redt->SetSelStart(redt->GetTextLen());
//   redt->SelAttributes.Color = ui::clRed;
//   redt->SelAttributes.Style = 0;
//   redt->Lines().Add("| 123 | ... |");
//   redt->LineAttributes(0).Color;   // what a line was written in

#include <QString>
#include <QStringList>

#include "platform/ui/Control.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

class QTextEdit;

namespace ui {

struct TTextAttributes {
    TColor Color = clWindowText;
    FontStyles Style = 0;
    bool operator==(const TTextAttributes&) const = default;
};

class RichEdit;

// TStrings of a rich edit. Add writes the line in the selection's attributes.
class RichLines {
  public:
    explicit RichLines(RichEdit& edit) : edit_(edit) {}
    int Count() const;
    QString operator[](int i) const { return Strings(i); }
    QString Strings(int i) const;
    void Add(const QString& s);
    void Clear();
    QStringList List() const;

  private:
    RichEdit& edit_;
};

class RichEdit : public WinControl {
    Q_OBJECT
  public:
    explicit RichEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TRichEdit"); }
    bool IsFocusable() const override { return true; }

    RichLines Lines() { return RichLines(*this); }
    QStringList LineList() const;
    // The lines joined by line breaks.
    QString Text() const override;
    void SetText(const QString& text) override;
    QString Caption() const override { return Text(); }
    void SetCaption(const QString& c) override { SetText(c); }
    void Clear();
    int GetTextLen() const;

    // Caret position in characters; text added at the caret takes SelAttributes.
    int SelStart() const { return selStart_; }
    void SetSelStart(int position);
    TTextAttributes SelAttributes;

    // Attributes of the first character of line i (the selection's when the line is empty).
    TTextAttributes LineAttributes(int i) const;

    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override;
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    QTextEdit* TextEdit() const;

  private:
    friend class RichLines;
    void AddLine(const QString& s);
    bool readOnly_ = false;
    TScrollStyle scrollBars_ = ssNone;
    int selStart_ = 0;
};

}  // namespace ui

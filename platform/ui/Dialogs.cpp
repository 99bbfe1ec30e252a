/*
 * Turns message, input and folder requests into a DialogCall record and hands it to whichever
 * DialogService is installed, then maps the user's choice back to modal result codes. The free
 * functions settle caption, buttons and default result before the call, so a service only has to
 * present them. The second half is the service used when none has been installed; it shows Qt
 * dialogs parented to the active form. It also runs a form's modal loop and pops up menus. The
 * service pointer is shared by all callers, so replacing it redirects every later call.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui {

namespace {
// Built on first use and kept until the program ends, so the reference handed out by Dialogs()
// stays valid.
QtDialogService& ProductService() {
    static QtDialogService service;
    return service;
}
// Null selects the product service. The pointer is not owned here: whoever installs a service
// keeps it alive while it is installed.
DialogService* g_service = nullptr;

// Fixed English names for ToString; the words shown on screen come from the table in
// QtDialogService::Message.
const char* ButtonName(TMsgDlgBtn b) {
    switch (b) {
        case mbYes:
            return "Yes";
        case mbNo:
            return "No";
        case mbOK:
            return "OK";
        case mbCancel:
            return "Cancel";
        case mbAbort:
            return "Abort";
        case mbRetry:
            return "Retry";
        case mbIgnore:
            return "Ignore";
        case mbAll:
            return "All";
        case mbNoToAll:
            return "NoToAll";
        case mbYesToAll:
            return "YesToAll";
        case mbHelp:
            return "Help";
    }
    return "";
}

// Gives button sets a fixed order for listing and for the last-resort default, whatever order the
// caller named the buttons in.
constexpr TMsgDlgBtn kButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                       mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

// The classic default button: OK, else Yes, else Retry, else the first one.
int ClassicDefault(MsgDlgButtons buttons) {
    // The order of these tests is the rule: Yes, No and Cancel give mrYes, while No and Cancel
    // alone reach the loop and give mrNo, since No comes first in kButtonOrder.
    if (buttons.Contains(mbOK)) return mrOk;
    if (buttons.Contains(mbYes)) return mrYes;
    if (buttons.Contains(mbRetry)) return mrRetry;
    for (TMsgDlgBtn b : kButtonOrder)
        if (buttons.Contains(b)) return ModalResultOf(b);
    return mrNone;
}

// The active form comes first so that a dialog opens over the window the user is working in. A
// form whose widget does not exist yet falls through to the main window.
QWidget* DialogParent() {
    Application& app = Application::Instance();
    if (Form* f = app.ActiveForm())
        if (f->Widget()) return f->Widget();
    return app.MainWindow();
}
}  // namespace

// A set holding Cancel and Yes gives "Yes,Cancel"; an empty set gives an empty string.
QString MsgDlgButtons::ToString() const {
    QStringList names;
    for (TMsgDlgBtn b : kButtonOrder)
        if (Contains(b)) names << QString::fromLatin1(ButtonName(b));
    return names.join(QLatin1Char(','));
}

// Help maps to mrNone because it does not answer the question, so mrNone can also be the result of
// a real button.
int ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
        case mbYes:
            return mrYes;
        case mbNo:
            return mrNo;
        case mbOK:
            return mrOk;
        case mbCancel:
            return mrCancel;
        case mbAbort:
            return mrAbort;
        case mbRetry:
            return mrRetry;
        case mbIgnore:
            return mrIgnore;
        case mbAll:
            return mrAll;
        case mbNoToAll:
            return mrNoToAll;
        case mbYesToAll:
            return mrYesToAll;
        case mbHelp:
            return mrNone;
    }
    return mrNone;
}

QString DefaultCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QStringLiteral("Aviso");
        case mtError:
            return QStringLiteral("Erro");
        case mtInformation:
            return QStringLiteral("Informação");
        case mtConfirmation:
            return QStringLiteral("Confirmação");
        case mtCustom:
            // Custom has no caption of its own and leaves the switch to use the application's
            // title.
            break;
    }
    return Application::Instance().Title();
}

QString DialogKindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::MessageDlg:
            return QStringLiteral("MessageDlg");
        case DialogKind::MessageBox:
            return QStringLiteral("MessageBox");
        case DialogKind::ShowMessage:
            return QStringLiteral("ShowMessage");
        case DialogKind::InputQuery:
            return QStringLiteral("InputQuery");
        case DialogKind::OpenFile:
            return QStringLiteral("OpenFile");
        case DialogKind::SaveFile:
            return QStringLiteral("SaveFile");
        case DialogKind::SelectFolder:
            return QStringLiteral("SelectFolder");
        case DialogKind::Print:
            return QStringLiteral("Print");
        case DialogKind::PrinterSetup:
            return QStringLiteral("PrinterSetup");
        case DialogKind::Modal:
            return QStringLiteral("Modal");
        case DialogKind::PopupMenu:
            return QStringLiteral("PopupMenu");
    }
    return QString();
}

// Looks the service up on each call, so a change made by SetDialogService applies from the next
// dialog on.
DialogService& Dialogs() {
    return g_service ? *g_service : ProductService();
}

// Returns the earlier pointer so that a caller can put it back afterwards. It may be null, and
// passing null back restores the product service.
DialogService* SetDialogService(DialogService* service) {
    DialogService* previous = g_service;
    g_service = service;
    return previous;
}

int MessageDlg(const QString& msg, TMsgDlgType type, MsgDlgButtons buttons, int helpCtx) {
    // mbHelp stands for "no default chosen" here; MessageDlgCaption then picks the classic
    // default.
    return MessageDlg(msg, type, buttons, helpCtx, mbHelp);
}

int MessageDlg(const QString& msg, TMsgDlgType type, MsgDlgButtons buttons, int, TMsgDlgBtn defaultButton) {
    // The null caption asks for the one that belongs to the dialog type. The help context is not
    // used.
    return MessageDlgCaption(QString(), msg, type, buttons, defaultButton);
}

int MessageDlgCaption(const QString& caption, const QString& msg, TMsgDlgType type, MsgDlgButtons buttons,
                      TMsgDlgBtn defaultButton) {
    DialogCall call;
    call.kind = DialogKind::MessageDlg;
    call.type = type;
    // Only a null string is replaced: an empty but non-null caption is kept and shows a blank
    // title.
    call.caption = caption.isNull() ? DefaultCaption(type) : caption;
    call.text = msg;
    // An empty set would leave the user no button to answer with, so it becomes a lone OK.
    call.buttons = buttons.Empty() ? MsgDlgButtons{mbOK} : buttons;
    // A default that is not among the buttons is ignored. With Yes and No, asking for mbNo gives
    // mrNo, but asking for mbCancel falls back to the classic choice, mrYes.
    call.defaultResult = (defaultButton != mbHelp && call.buttons.Contains(defaultButton))
                             ? ModalResultOf(defaultButton)
                             : ClassicDefault(call.buttons);
    return Dialogs().Message(call);
}

void ShowMessage(const QString& msg) {
    DialogCall call;
    call.kind = DialogKind::ShowMessage;
    call.type = mtCustom;
    call.caption = Application::Instance().Title();
    call.text = msg;
    call.buttons = {mbOK};
    call.defaultResult = mrOk;
    Dialogs().Message(call);
}

// The flags pack three choices into separate hex digits: buttons in the lowest, icon in the next,
// default button position in the third. Each is masked out on its own.
int MessageBox(const QString& text, const QString& caption, unsigned flags) {
    DialogCall call;
    call.kind = DialogKind::MessageBox;
    call.flags = flags;
    call.caption = caption;
    call.text = text;
    switch (flags & 0xF0) {
        case MB_ICONSTOP:
            call.type = mtError;
            break;
        case MB_ICONQUESTION:
            call.type = mtConfirmation;
            break;
        case MB_ICONWARNING:
            call.type = mtWarning;
            break;
        case MB_ICONINFORMATION:
            call.type = mtInformation;
            break;
        default:
            call.type = mtCustom;
            break;
    }
    // Kept as a list beside the button set because the default is given by position, which the set
    // does not record.
    std::vector<TMsgDlgBtn> order;
    switch (flags & 0x0F) {
        case MB_OKCANCEL:
            order = {mbOK, mbCancel};
            break;
        case MB_ABORTRETRYIGNORE:
            order = {mbAbort, mbRetry, mbIgnore};
            break;
        case MB_YESNOCANCEL:
            order = {mbYes, mbNo, mbCancel};
            break;
        case MB_YESNO:
            order = {mbYes, mbNo};
            break;
        case MB_RETRYCANCEL:
            order = {mbRetry, mbCancel};
            break;
        default:
            order = {mbOK};
            break;
    }
    for (TMsgDlgBtn b : order) call.buttons.Include(b);
    // A zero-based position in the list: with MB_YESNOCANCEL, 0x200 gives 2 and so mrCancel. With
    // MB_YESNO, 0x300 gives 3, past the two buttons, and falls back to the first, mrYes.
    size_t def = (flags & 0xF00) >> 8;
    if (def >= order.size()) def = 0;
    call.defaultResult = ModalResultOf(order[def]);
    return Dialogs().Message(call);
}

bool SelectDirectory(const QString& caption, const QString& initialDir, QString& folder) {
    DialogCall call;
    call.kind = DialogKind::SelectFolder;
    call.caption = caption;
    call.initialDir = initialDir;
    QStringList escolha;
    // The empty check protects first() from a service that reports success without a path. On
    // either failure the caller's folder is left as it was.
    if (!Dialogs().File(call, escolha) || escolha.isEmpty()) return false;
    folder = escolha.first();
    return true;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    DialogCall call;
    call.kind = DialogKind::InputQuery;
    call.caption = caption;
    call.text = prompt;
    call.value = value;
    call.buttons = {mbOK, mbCancel};
    call.defaultResult = mrOk;
    // The service edits a copy, so a cancelled dialog cannot change the caller's value even if the
    // service wrote to it.
    QString v = value;
    if (!Dialogs().Input(call, v)) return false;
    value = v;
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString v = defaultValue;
    // Cancelling gives the default back, so the caller cannot tell it from accepting the default
    // unchanged; InputQuery makes that difference.
    if (!InputQuery(caption, prompt, v)) return defaultValue;
    return v;
}

// ---- product service ----

int QtDialogService::Message(const DialogCall& call) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(call.caption);
    box.setText(call.text);
    switch (call.type) {
        case mtWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case mtError:
            box.setIcon(QMessageBox::Critical);
            break;
        case mtInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case mtConfirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case mtCustom:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    struct Choice {
        TMsgDlgBtn button;
        QMessageBox::StandardButton standard;
        const char* text;  // the clerk's words on the button
    };
    // Every TMsgDlgBtn needs a row here, or a requested button would not appear. The texts go
    // through fromUtf8 because some hold accented letters; "&" marks the shortcut key. mbAll has
    // no standard Qt counterpart, hence NoButton and the separate addButton call below.
    static const Choice choices[] = {
        {mbYes, QMessageBox::Yes, "&Sim"},
        {mbNo, QMessageBox::No, "&Não"},
        {mbOK, QMessageBox::Ok, "OK"},
        {mbCancel, QMessageBox::Cancel, "Cancelar"},
        {mbAbort, QMessageBox::Abort, "&Abortar"},
        {mbRetry, QMessageBox::Retry, "&Repetir"},
        {mbIgnore, QMessageBox::Ignore, "&Ignorar"},
        {mbAll, QMessageBox::NoButton, "&Todos"},
        {mbNoToAll, QMessageBox::NoToAll, "Não para t&odos"},
        {mbYesToAll, QMessageBox::YesToAll, "Sim para &todos"},
        {mbHelp, QMessageBox::Help, "A&juda"}};
    // Answers are matched by button pointer, which also works for the mbAll button that has no
    // standard code.
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const Choice& c : choices) {
        if (!call.buttons.Contains(c.button)) continue;
        // Qt's standard buttons keep their roles and order; their words are the system's own.
        QAbstractButton* qb = c.button == mbAll ? box.addButton(QString::fromUtf8(c.text), QMessageBox::AcceptRole)
                                                : box.addButton(c.standard);
        qb->setText(QString::fromUtf8(c.text));
        results.emplace_back(qb, ModalResultOf(c.button));
        if (ModalResultOf(c.button) == call.defaultResult)
            if (auto* pb = qobject_cast<QPushButton*>(qb)) box.setDefaultButton(pb);
        // Esc and the window's close box answer Cancel when it is offered, otherwise No. With Yes,
        // No and Cancel, No is therefore not the escape button.
        if (c.button == mbCancel || (c.button == mbNo && !call.buttons.Contains(mbCancel)))
            box.setEscapeButton(qb);
    }
    box.exec();
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button) return result;
    // Reached when the box ended without one of the listed buttons being clicked; it counts as a
    // cancel.
    return mrCancel;
}

bool QtDialogService::Input(const DialogCall& call, QString& value) {
    bool ok = false;
    // The starting text comes from call.value; the value parameter is only an output, written on
    // OK.
    QString v =
        QInputDialog::getText(DialogParent(), call.caption, call.text, QLineEdit::Normal, call.value, &ok);
    if (ok) value = v;
    return ok;
}

namespace {
// "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS" -> Qt's ";;" list.
QString QtFilter(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts come in pairs of label and patterns, and a label left without patterns is dropped.
    // "Excel|*.xls;*.xlsx" becomes "Excel (*.xls *.xlsx)", as Qt separates patterns with spaces.
    // An empty filter gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
}  // namespace

// True means at least one path is in files. Cancelling leaves files untouched, except in a
// multiple selection, where it is emptied.
bool QtDialogService::File(const DialogCall& call, QStringList& files) {
    QString start = call.initialDir;
    // The proposed name is joined to the folder, so "C:/dados" and "lista.xls" start at
    // "C:/dados/lista.xls"; either one alone is used as it is.
    if (!call.value.isEmpty()) start = start.isEmpty() ? call.value : start + QLatin1Char('/') + call.value;
    if (call.kind == DialogKind::SelectFolder) {
        const QString pasta = QFileDialog::getExistingDirectory(DialogParent(), call.caption, start);
        if (pasta.isEmpty()) return false;
        files = QStringList{pasta};
        return true;
    }
    if (call.kind == DialogKind::SaveFile) {
        QString f = QFileDialog::getSaveFileName(DialogParent(), call.caption, start, QtFilter(call.filter));
        if (f.isEmpty()) return false;
        // Only a name without a suffix gets the default one: with "xlsx", "lista" becomes
        // "lista.xlsx" but "lista.xls" stays.
        if (!call.defaultExt.isEmpty() && QFileInfo(f).suffix().isEmpty())
            f += QLatin1Char('.') + call.defaultExt;
        files = QStringList{f};
        return true;
    }
    if (call.multiSelect) {
        files = QFileDialog::getOpenFileNames(DialogParent(), call.caption, start, QtFilter(call.filter));
        return !files.isEmpty();
    }
    QString f = QFileDialog::getOpenFileName(DialogParent(), call.caption, start, QtFilter(call.filter));
    if (f.isEmpty()) return false;
    files = QStringList{f};
    return true;
}

bool QtDialogService::Print(const DialogCall& call, PrintChoice& choice) {
    QPrinter printer;
    // Preselects the printer passed in; an empty name keeps the system default.
    if (!choice.printerName.isEmpty()) printer.setPrinterName(choice.printerName);
    QPrintDialog dlg(&printer, DialogParent());
    dlg.setWindowTitle(call.caption);
    // Qt's own "print to file" entry only where the caller writes that file: elsewhere the choice would
    // come back as no printer at all, and the job would go to the default one.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, call.printToFile);
    if (dlg.exec() != QDialog::Accepted) return false;
    choice.printToFile = call.printToFile && printer.outputFormat() == QPrinter::PdfFormat;
    // Printing to a file has no printer, so the name is cleared and printToFile tells the caller
    // which case it is. Nothing in choice changes when the dialog is cancelled.
    choice.printerName = choice.printToFile ? QString() : printer.printerName();
    choice.copies = printer.copyCount();
    // Qt reports 0 for both page numbers when no range was set, so 0 means the whole document.
    choice.fromPage = printer.fromPage();
    choice.toPage = printer.toPage();
    return true;
}

void QtDialogService::RunModal(Form& form) {
    QEventLoop loop;
    // The form must know the loop before it runs, as that is how closing the form can end it.
    form.SetModalLoop(&loop);
    // A form that already has a result, or is no longer modal, must not enter the loop: the event
    // that would end it has passed, and the call would never return.
    if (form.Modal() && form.ModalResult() == mrNone) loop.exec(QEventLoop::DialogExec);
    // The loop is a local, so the form must drop its pointer before this function returns.
    form.SetModalLoop(nullptr);
}

void QtDialogService::Popup(PopupMenu& menu, const QPoint& pos) {
    QMenu shown;
    menu.Items().BuildQMenu(&shown);
    // Blocks until the menu closes, which keeps the local QMenu alive while it is shown. The
    // chosen action is not returned to the caller.
    shown.exec(pos);
}

}  // namespace ui

#pragma once
// Message boxes, questions, input boxes, file and print dialogs and modal forms all go through one
// service. The product shows Qt dialogs; tests install a scripted driver (platform/ui/Testing.h).

#include <QPoint>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace ui {

class Form;
class PopupMenu;

// Modal results (the same numbers as the message-box answers IDOK..IDNO).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Application.MessageBox flags and answers.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_APPLMODAL = 0x0,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
};
enum MessageBoxAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};

// A set of message-dialog buttons: MsgDlgButtons{mbYes, mbNo}.
class MsgDlgButtons {
  public:
    constexpr MsgDlgButtons() = default;
    constexpr MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return bits_ & (1u << b); }
    constexpr MsgDlgButtons& Include(TMsgDlgBtn b) {
        bits_ |= 1u << b;
        return *this;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const MsgDlgButtons&) const = default;
    // "OK", "Yes,No" ... for test messages.
    QString ToString() const;

  private:
    unsigned bits_ = 0;
};
inline const MsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const MsgDlgButtons mbYesNo{mbYes, mbNo};
inline const MsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const MsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The modal result a button gives.
int ModalResultOf(TMsgDlgBtn button);
// The caption a message dialog of that kind shows when none is given.
QString DefaultCaption(TMsgDlgType type);

enum class DialogKind {
    MessageDlg,
    MessageBox,
    ShowMessage,
    InputQuery,
    OpenFile,
    SaveFile,
    SelectFolder,
    Print,
    PrinterSetup,
    Modal,
    PopupMenu
};
QString DialogKindName(DialogKind kind);

// One request to the dialog service, as the test driver records it.
struct DialogCall {
    DialogKind kind = DialogKind::MessageDlg;
    TMsgDlgType type = mtCustom;
    QString caption;
    QString text;  // message text; the prompt of an input box
    MsgDlgButtons buttons;
    int defaultResult = mrNone;  // the modal result of the default button
    unsigned flags = 0;          // MessageBox flags as given
    QString value;               // input default; file dialogs: the initial file name
    QString filter;              // file dialogs: "Description|*.ext|..."
    QString defaultExt;
    QString initialDir;
    bool multiSelect = false;
    QString formClass;  // modal forms: ClassName() of the form
    Form* form = nullptr;
    QStringList items;  // pop-up menus: the captions of the items offered
    bool printToFile = false;  // print dialogs: printing to a PDF file is offered beside the printers
};

// What a print dialog returns.
struct PrintChoice {
    QString printerName;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    bool printToFile = false;  // printing to a file was chosen (only where the call offered it)
};

class DialogService {
  public:
    virtual ~DialogService() = default;
    // Message dialogs and boxes; returns the modal result of the button chosen.
    virtual int Message(const DialogCall& call) = 0;
    // Input box; true on OK with value set.
    virtual bool Input(const DialogCall& call, QString& value) = 0;
    // Open and save dialogs; true with the chosen paths.
    virtual bool File(const DialogCall& call, QStringList& files) = 0;
    // Print and printer-setup dialogs.
    virtual bool Print(const DialogCall& call, PrintChoice& choice) = 0;
    // Runs a form modally until it closes (the form is already shown); returns nothing, the form
    // keeps its ModalResult.
    virtual void RunModal(Form& form) = 0;
    // Shows a pop-up menu at a screen position until the user picks an item (its click runs) or
    // leaves it.
    virtual void Popup(PopupMenu& menu, const QPoint& pos) = 0;
};

// The product's service: real Qt dialogs and a local event loop for modal forms.
class QtDialogService : public DialogService {
  public:
    int Message(const DialogCall& call) override;
    bool Input(const DialogCall& call, QString& value) override;
    bool File(const DialogCall& call, QStringList& files) override;
    bool Print(const DialogCall& call, PrintChoice& choice) override;
    void RunModal(Form& form) override;
    void Popup(PopupMenu& menu, const QPoint& pos) override;
};

// The service in use (the application's).
DialogService& Dialogs();
// Installs another service (tests); returns the previous one. The caller keeps ownership of both.
DialogService* SetDialogService(DialogService* service);

// The classic routines.
int MessageDlg(const QString& msg, TMsgDlgType type, MsgDlgButtons buttons, int helpCtx = 0);
int MessageDlg(const QString& msg, TMsgDlgType type, MsgDlgButtons buttons, int helpCtx,
               TMsgDlgBtn defaultButton);
// A message dialog with its own caption (the screens' ".:: Advertência ::." and the like).
int MessageDlgCaption(const QString& caption, const QString& msg, TMsgDlgType type, MsgDlgButtons buttons,
                      TMsgDlgBtn defaultButton = mbHelp /* none: the classic choice */);
void ShowMessage(const QString& msg);
// Application.MessageBox: MB_* flags, answers IDOK..IDNO.
int MessageBox(const QString& text, const QString& caption, unsigned flags = MB_OK);
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// The folder browser: true with the folder chosen (the file service answers it, kind SelectFolder).
bool SelectDirectory(const QString& caption, const QString& initialDir, QString& folder);
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

}  // namespace ui

/*
 * Fills a request from a component's fields, runs it through the dialog service or
 * SelectDirectory, and copies the answer back on success, so a cancelled dialog leaves the
 * component's fields as they were.
 */
#include "platform/ui/CommonDialogs.h"

namespace ui {

bool OpenDialog::Execute() {
    DialogCall call;
    // SaveDialog reuses this method by setting kind_ in its constructor.
    call.kind = kind_;
    call.caption = Title;
    call.value = FileName;
    call.filter = Filter;
    call.defaultExt = DefaultExt;
    call.initialDir = InitialDir;
    call.multiSelect = MultiSelect;
    QStringList files;
    // An accepted dialog with no files counts as cancelled, which keeps files.first() below valid.
    if (!Dialogs().File(call, files) || files.isEmpty()) return false;
    Files = files;
    FileName = files.first();
    return true;
}

bool FolderDialog::Execute() {
    // The same folder browser as SelectDirectory, starting at the last choice or else at Root.
    QString pasta;
    if (!SelectDirectory(Title, Folder.isEmpty() ? Root : Folder, pasta)) return false;
    Folder = pasta;
    return true;
}

bool PrintDialog::Execute() {
    DialogCall call;
    call.kind = DialogKind::Print;
    call.printToFile = AllowPrintToFile;
    PrintChoice choice;
    choice.printerName = PrinterName;
    choice.copies = Copies;
    choice.fromPage = FromPage;
    choice.toPage = ToPage;
    // A leftover PrintToFile is not passed on when the option is not offered.
    choice.printToFile = AllowPrintToFile && PrintToFile;
    if (!Dialogs().Print(call, choice)) return false;
    PrinterName = choice.printerName;
    Copies = choice.copies;
    FromPage = choice.fromPage;
    ToPage = choice.toPage;
    // What was not offered cannot have been chosen.
    PrintToFile = AllowPrintToFile && choice.printToFile;
    return true;
}

bool PrinterSetupDialog::Execute() {
    DialogCall call;
    call.kind = DialogKind::PrinterSetup;
    // Just the printer name goes in and comes back; the other fields keep their defaults.
    PrintChoice choice;
    choice.printerName = PrinterName;
    if (!Dialogs().Print(call, choice)) return false;
    PrinterName = choice.printerName;
    return true;
}

}  // namespace ui

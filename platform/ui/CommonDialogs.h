#pragma once
// The file, print and printer-setup dialog components. Execute goes through the dialog service.

#include <QString>
#include <QStringList>

#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"

namespace ui {

class OpenDialog : public Component {
    Q_OBJECT
  public:
    explicit OpenDialog(Component* owner, const QString& name = QString()) : Component(owner, name) {}
    QString ClassName() const override { return QStringLiteral("TOpenDialog"); }
    QString FileName;
    QStringList Files;
    // "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"
    QString Filter;
    QString DefaultExt;
    QString InitialDir;
    QString Title;
    bool MultiSelect = false;
    // True with FileName (and Files) set to the choice.
    virtual bool Execute();

  protected:
    DialogKind kind_ = DialogKind::OpenFile;
};

class SaveDialog : public OpenDialog {
    Q_OBJECT
  public:
    explicit SaveDialog(Component* owner, const QString& name = QString()) : OpenDialog(owner, name) {
        kind_ = DialogKind::SaveFile;
    }
    QString ClassName() const override { return QStringLiteral("TSaveDialog"); }
};

// A folder chooser (the folder edit with its browse button): Execute asks for a folder through the
// dialog service, starting at Folder or else at Root; true with Folder set to the choice.
class FolderDialog : public Component {
    Q_OBJECT
  public:
    explicit FolderDialog(Component* owner, const QString& name = QString()) : Component(owner, name) {}
    QString ClassName() const override { return QStringLiteral("TFolderDialog"); }
    QString Folder;
    QString Root;
    QString Title;
    bool Execute();
};

class PrintDialog : public Component {
    Q_OBJECT
  public:
    explicit PrintDialog(Component* owner, const QString& name = QString()) : Component(owner, name) {}
    QString ClassName() const override { return QStringLiteral("TPrintDialog"); }
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    QString PrinterName;
    // Whether the dialog offers printing to a file beside the printers (off: only the printers, where
    // the caller has no file to write), and whether the user chose it.
    bool AllowPrintToFile = false;
    bool PrintToFile = false;
    bool Execute();
};

class PrinterSetupDialog : public Component {
    Q_OBJECT
  public:
    explicit PrinterSetupDialog(Component* owner, const QString& name = QString()) : Component(owner, name) {}
    QString ClassName() const override { return QStringLiteral("TPrinterSetupDialog"); }
    QString PrinterName;
    bool Execute();
};

}  // namespace ui

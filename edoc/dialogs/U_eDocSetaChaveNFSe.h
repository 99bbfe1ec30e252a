#pragma once
// "Informe Chave NFSe": the verification key of a service note that the municipality did not return, typed
// by the user and written into the document manager's own database (the ODBC source "EdocNFSe") for the
// note's rejected RPS, which then counts as sent with that key as its protocol.

#include "core/C_Filter.h"
#include "platform/data/Database.h"

namespace ui {
class Label;
class Edit;
}  // namespace ui

class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
  public:
    explicit TF_eDocSetaChaveNFSe(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDocSetaChaveNFSe"); }

    void B_OKClick(ui::Component& sender) override;

    ui::Label *Label1, *Label2, *Label3;
    ui::Edit* edChave;
    // The NFS-e number, filled by the opener.
    ui::Edit* edNFSe;
    // The manager's database, reached through the ODBC source "EdocNFSe" (its file: the installation
    // setting CORVANA_ODBC_EDOCNFSE, or [ODBC] EdocNFSe), in autocommit.
    data::Database Database1;
};

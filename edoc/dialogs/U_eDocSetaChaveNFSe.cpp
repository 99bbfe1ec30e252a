/*
 * Builds the dialog in code and, on OK, writes the typed key into a separate document database.
 * The constructor only names that database; the connection is opened by the first OK that passes
 * the field check, and stays in Database1 for later clicks. The update, the commits and the
 * success message follow in that order, so an exception on the way leaves the dialog without its
 * OK result.
 */
#include "edoc/dialogs/U_eDocSetaChaveNFSe.h"

#include <QDate>

#include "core/U_ConfiguracaoInstalacao.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/OutsideDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_eDocSetaChaveNFSe")), Database1(QStringLiteral("Database1")) {
    SetCaption(QStringLiteral("Informe Chave NFSe"));
    SetClientWidth(420);
    SetClientHeight(200);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Informe Chave Consultada na Prefeitura"));
    Label1->SetBounds(12, 48, 300, 13);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), this);
    Label2->SetCaption(QStringLiteral(
        "É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum motivo a "
        "prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por um hifen, por exemplo: "
        "ABCD-XYZW"));
    Label2->SetWordWrap(true);
    Label2->SetBounds(12, 66, 396, 56);
    Label3 = new ui::Label(this, QStringLiteral("Label3"), this);
    Label3->SetCaption(QStringLiteral("NFSe"));
    Label3->SetBounds(12, 130, 60, 13);
    edNFSe = new ui::Edit(this, QStringLiteral("edNFSe"), this);
    edNFSe->SetBounds(12, 146, 100, 21);
    // Read-only because this number selects the row to update; the user supplies only the key.
    edNFSe->SetReadOnly(true);
    edChave = new ui::Edit(this, QStringLiteral("edChave"), this);
    edChave->SetBounds(124, 146, 160, 21);
    edChave->SetCharCase(ui::ecUpperCase);
    Database1.SetDatabaseName(QStringLiteral("EdocNFSe"));
    Database1.SetLoginPrompt(false);
}

void TF_eDocSetaChaveNFSe::B_OKClick(ui::Component& sender) {
    // The note number is tested as well, since the user cannot fill it in when the opener left it
    // blank.
    if (edChave->Text().size() < 8 || edNFSe->Text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Informe a chave!"), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    if (!Database1.Connected()) {
        const QString arquivo =
            LeConfiguracaoInstalacao("CORVANA_ODBC_EDOCNFSE", QStringLiteral("ODBC"), QStringLiteral("EdocNFSe"));
        // Raised before any handle is set, so a later click tries the setting again.
        if (arquivo.isEmpty()) throw rtl::Exception(QStringLiteral("Fonte de dados ODBC \"EdocNFSe\" não configurada."));
        // The manager's own database, not an installation.
        Database1.SetHandle(hostdb::openOutsideDatabase(arquivo));
    }
    const QString hoje = rtl::HojeNaMaquina().toString(QStringLiteral("dd/MM/yyyy"));
    data::Query Q_SetaChave(&Database1, QStringLiteral("Q_SetaChave"));
    // Every typed value is bound: the key never becomes part of the statement.
    Q_SetaChave.SQL().Add(QStringLiteral(
        "UPDATE \"TspdNFSe\" SET \"nprotocolo\" = :PROTOCOLO, \"dtautorizacao\" = :DATA, \"nnota\" = :NFSE, "
        "\"codverificacao\" = '', \"situacao\" = 'ENVIADA' WHERE \"nrps\" = :NFSE AND \"situacao\" = 'REJEITADA'"));
    // Key, date and fixed tail form one text: ABCD-XYZW on 5 March 2024 gives
    // "ABCD-XYZW_05/03/2024 00:00:00_1_2705101".
    Q_SetaChave.ParamByName(QStringLiteral("PROTOCOLO"))
        ->SetAsString(edChave->Text() + QStringLiteral("_") + hoje + QStringLiteral(" 00:00:00_1_2705101"));
    Q_SetaChave.ParamByName(QStringLiteral("DATA"))->SetAsString(hoje);
    Q_SetaChave.ParamByName(QStringLiteral("NFSE"))->SetAsString(edNFSe->Text());
    Q_SetaChave.ExecSQL();
    // Database1 is committed only when it holds a transaction; the connection handle is committed
    // in either case.
    if (Database1.InTransaction()) Database1.Commit();
    Database1.Handle()->commit();
    ui::MessageDlg(QStringLiteral("Ok, chave aplicada!"), ui::mtInformation, {ui::mbOK});
    SetModalResult(ui::mrOk);
    TFilter::B_OKClick(sender);
}

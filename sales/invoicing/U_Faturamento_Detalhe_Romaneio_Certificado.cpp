// "Certificado Sanitário Nacional": the national sanitary certificates that go with the load, each row
// written at once.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

void TF_Faturamento_Detalhe_Romaneio::CriaConsultaCertificado() {
    Q_Certificado = NovaConsulta(QStringLiteral("Q_Certificado"));
    Q_Certificado->SQL().SetText(QStringLiteral(
        "SELECT ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL "
        "FROM VELDA_VEN.ROMANEIO_CERTIFICADO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "ORDER BY ID_ROMANEIO_CERTIFICADO"));
    Upd_Certificado = atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Certificado"))).get();
    Upd_Certificado->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ROMANEIO_CERTIFICADO SET ID_ROMANEIO_CERTIFICADO = :ID_ROMANEIO_CERTIFICADO, "
        "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL "
        "WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO"));
    Upd_Certificado->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, "
        "CERTIFICADO_SANITARIO_NACIONAL) VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, "
        ":CERTIFICADO_SANITARIO_NACIONAL)"));
    Upd_Certificado->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO "
        "AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"));
    Q_Certificado->SetCachedUpdates(true);
    Q_Certificado->SetUpdateObject(Upd_Certificado);
    Q_Certificado->AfterInsert = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ROMANEIO_CERTIFICADO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ROMANEIO_CERTIFICADO")));
        d.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    };
    Q_Certificado->BeforePost = [](data::Dataset& d) {
        // A row without number is dropped instead of posted.
        if (d.FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty()) {
            d.Cancel();
            rtl::Abort();
        }
    };
    Q_Certificado->AfterPost = [this](data::Dataset&) {
        Q_Certificado->ApplyUpdates();
        Data_Base().CommitAtOnce({Q_Certificado});
    };
    DS_Certificado = NovaFonte(Q_Certificado, QStringLiteral("DS_Certificado"));
}

void TF_Faturamento_Detalhe_Romaneio::CriaPaginaCertificado() {
    auto* botoes = new ui::Panel(this, QStringLiteral("pnlBotoesCertificado"), TabSheet3);
    botoes->SetAlign(ui::alRight);
    botoes->SetWidth(40);
    botoes->SetCaption(QString());
    btn_Adiciona = new ui::SpeedButton(this, QStringLiteral("btn_Adiciona"), botoes);
    btn_Adiciona->SetCaption(QStringLiteral("+"));
    btn_Adiciona->SetHint(QStringLiteral("Adiciona"));
    btn_Adiciona->SetBounds(8, 8, 24, 24);
    btn_excluir = new ui::SpeedButton(this, QStringLiteral("btn_excluir"), botoes);
    btn_excluir->SetCaption(QStringLiteral("-"));
    btn_excluir->SetHint(QStringLiteral("Exclui"));
    btn_excluir->SetBounds(8, 36, 24, 24);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), TabSheet3);
    DBGrid2->SetAlign(ui::alClient);
    ui::DBGridColumn* csn = DBGrid2->Columns.Add();
    csn->FieldName = QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL");
    csn->Title.Caption = QStringLiteral("CSN");
    csn->Width = 200;
    DBGrid2->SetDataSource(DS_Certificado);
    DBGrid2->SetPopupMenu(PopupMenu2);
    btn_Adiciona->OnClick = [this](ui::Component& s) { btn_AdicionaClick(s); };
    btn_excluir->OnClick = [this](ui::Component& s) { btn_excluirClick(s); };
    Adiciona1->OnClick = [this](ui::Component&) { btn_Adiciona->Click(); };
    Exclui1->OnClick = [this](ui::Component&) { btn_excluir->Click(); };
    Modifica1->SetEnabled(false);
    DBGrid2->OnColExit = [this](ui::Component& s) { DBGrid2ColExit(s); };
}

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(ui::Component&) {
    Q_Certificado->Append();
    if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
    DBGrid2->SetSelectedIndex(0);
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(ui::Component&) {
    if (!Q_Certificado->Active() || Q_Certificado->IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    Q_Certificado->Delete();
    Q_Certificado->ApplyUpdates();
    Data_Base().CommitAtOnce({Q_Certificado});
}

void TF_Faturamento_Detalhe_Romaneio::DBGrid2ColExit(ui::Component&) {
    data::Query& q = *Q_Certificado;
    const bool inserindo = q.State() == data::dsInsert;
    if (detalhe::EmEdicao(&q) &&
        !q.FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty()) {
        q.Post();
        if (!inserindo) q.Append();
    } else if (!inserindo) {
        q.Append();
    }
    DBGrid2->SetSelectedIndex(0);
}

void TF_Faturamento_Detalhe_Romaneio::GravaCertificados() {
    data::Query& q = *Q_Certificado;
    if (!q.Active()) return;
    if (q.FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty()) {
        if (q.State() == data::dsInsert) {
            q.Cancel();
        } else if (!q.IsEmpty()) {
            q.Delete();
            q.ApplyUpdates();
            Data_Base().CommitAtOnce({&q});
        }
        return;
    }
    if (detalhe::EmEdicao(&q)) q.Post();
}

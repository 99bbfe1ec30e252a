/*
 * Edits the code and description of a layout and runs the designer on its template. The button
 * saves a pending row, then DesignReport loads the report, opens the designer modally and keeps a
 * database transaction around it. LoadReport rebuilds everything in a fixed order: a blank report,
 * the pipelines dropped, the queries reopened with new pipelines, and the stored template read
 * over them. On closing, DesignerClose writes the template back through ppQ_Reports, whose
 * AfterPost sends the update and commits.
 */
#include "edoc/manager/printing/U_LayoutNotaFiscalDetalhe.h"

#include "core/U_DataModule_Library.h"
#include "edoc/manager/printing/U_GeradorRelatorios.h"
#include "edoc/manager/printing/U_LayoutNotaFiscal.h"
#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name),
      ppQ_Reports(&Data_Base(), QStringLiteral("ppQ_Reports")),
      Q_NotaFiscal(&Data_Base(), QStringLiteral("Q_NotaFiscal")),
      Q_ItemNota(&Data_Base(), QStringLiteral("Q_ItemNota")),
      Q_Imprime_Comprovante_Retencao(&Data_Base(), QStringLiteral("Q_Imprime_Comprovante_Retencao")),
      DS_NotaFiscal(&Q_NotaFiscal),
      DS_ItemNota(&Q_ItemNota),
      DS_Imprime_Comprovante_Retencao(&Q_Imprime_Comprovante_Retencao) {
    SetCaption(QStringLiteral("Detalhes Layout Nota Fiscal"));
    SetClientWidth(460);
    SetClientHeight(150);

    ppQ_Reports.SQL().SetText(
        QStringLiteral("SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT FROM VELDA_FIS.LAYOUT_NOTA_FISCAL "
                       "WHERE DESCRICAO = :NOME"));
    UPD_ppQ_Reports.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT WHERE ID_LAYOUT_NOTA_FISCAL "
                       "= :OLD_ID_LAYOUT_NOTA_FISCAL"));
    // With cached updates a Post stays in memory; ppQ_ReportsAfterPost has to apply it, which runs
    // the update above.
    ppQ_Reports.SetCachedUpdates(true);
    ppQ_Reports.SetUpdateObject(&UPD_ppQ_Reports);
    ppQ_Reports.AfterPost = [this](data::Dataset& d) { ppQ_ReportsAfterPost(d); };

    // Without a register as owner ds stays null and the two edits are left unbound.
    auto* lista = dynamic_cast<TF_LayoutNotaFiscal*>(owner);
    data::DataSource* ds = lista ? lista->DS_MainTable : nullptr;
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alClient);
    Panel1->SetCaption(QString());
    Label1 = new ui::Label(this, QStringLiteral("Label1"), Panel1);
    Label1->SetCaption(QStringLiteral("Código"));
    Label1->SetBounds(8, 10, 60, 15);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), Panel1);
    DBEdit1->SetBounds(8, 26, 80, 21);
    DBEdit1->SetReadOnly(true);
    DBEdit1->SetTabStop(false);
    DBEdit1->SetColor(ui::clBtnFace);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), Panel1);
    Label2->SetCaption(QStringLiteral("Descrição"));
    Label2->SetBounds(96, 10, 80, 15);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), Panel1);
    DBEdit2->SetBounds(96, 26, 340, 21);
    DBEdit2->SetCharCase(ui::ecUpperCase);
    DBEdit2->SetMaxLength(40);
    if (ds) {
        DBEdit1->Bind(ds, QStringLiteral("ID_LAYOUT_NOTA_FISCAL"));
        DBEdit2->Bind(ds, QStringLiteral("DESCRICAO"));
    }
    B_AbrirArquivo = new ui::Button(this, QStringLiteral("B_AbrirArquivo"), Panel1);
    B_AbrirArquivo->SetCaption(QStringLiteral("A&brir Arquivo"));
    B_AbrirArquivo->SetBounds(8, 60, 120, 25);
    B_AbrirArquivo->OnClick = [this](ui::Component& s) { B_AbrirArquivoClick(s); };
    FirstTabField = DBEdit2;
}

TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() {
    ppQ_Reports.AfterPost = nullptr;
}

data::Query* TF_LayoutNotaFiscalDetalhe::Lista() const {
    return MainTable;
}

// The map lends raw pointers from the unique_ptr members. They die with DestroiFonteDados, so a
// map has to be fetched again after each LoadReport.
std::map<QString, report::Pipeline*> TF_LayoutNotaFiscalDetalhe::Pipelines() const {
    return {{QStringLiteral("RBpp_NotaFiscal"), RBpp_NotaFiscal.get()},
            {QStringLiteral("RBpp_ItemNota"), RBpp_ItemNota.get()},
            {QStringLiteral("RBpp_Imprime_Comprovante_Retencao"), RBpp_Imprime_Comprovante_Retencao.get()}};
}

void TF_LayoutNotaFiscalDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(ui::Component&) {
    data::Query* L = Lista();
    if (!L) return;
    ExecutaOnExit();
    // A new or changed row is saved first, so the template has a row to go to.
    if (L->State() == data::dsInsert || L->State() == data::dsEdit) {
        Grava();
        Altera();
    }
    if (L->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"),
                       ui::mtError, {ui::mbOK});
        return;
    }
    DesignReport();
}

void TF_LayoutNotaFiscalDetalhe::DesignReport() {
    LoadReport();
    // The field names come from the three queries, which LoadReport has just left open, so this
    // step has to follow it.
    std::vector<std::pair<QString, QStringList>> campos;
    for (auto [nome, q] :
         {std::pair<QString, data::Query*>{QStringLiteral("RBpp_NotaFiscal"), &Q_NotaFiscal},
          {QStringLiteral("RBpp_ItemNota"), &Q_ItemNota},
          {QStringLiteral("RBpp_Imprime_Comprovante_Retencao"), &Q_Imprime_Comprovante_Retencao}})
        campos.emplace_back(nome, q->GetFieldNames());
    std::unique_ptr<TF_GeradorRelatorios> designer(
        new TF_GeradorRelatorios(this, *CurrentReport, Pipelines(), std::move(campos)));
    Designer = designer.get();
    // Clears Designer on every way out, an exception included. Being declared after designer, it
    // is destroyed first, so the member does not point to a deleted window.
    struct Libera {
        TF_LayoutNotaFiscalDetalhe* tela;
        ~Libera() { tela->Designer = nullptr; }
    } libera{this};
    designer->OnDesignerClose = [this](bool& canClose) { DesignerClose(canClose); };
    // The preview reopens the note and its items on the same query objects, so the pipelines built
    // over them stay in use; the retention query keeps the id 0 it was opened with.
    designer->OnPreparaVisualizacao = [this](double id_nota) {
        for (data::Query* q : {&Q_NotaFiscal, &Q_ItemNota}) {
            q->Close();
            q->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota);
            q->Open();
        }
    };
    // Saving a template commits from ppQ_ReportsAfterPost and so ends this transaction early; that
    // is why the commit after ShowModal asks first whether one is still open.
    if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    designer->ShowModal();
    if (Data_Base().InTransaction()) Data_Base().Commit();
}

void TF_LayoutNotaFiscalDetalhe::LoadReport() {
    // The old report goes first, then the pipelines it read from, and then the queries get new
    // texts. In another order the report would for a time point to pipelines that are gone.
    NewReport();
    DestroiFonteDados();
    AtualizaQuerysReport();
    const QString nome = Lista()->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    ppQ_Reports.Close();
    ppQ_Reports.ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
    ppQ_Reports.Open();
    CurrentReport->Name = nome;
    // With no row, or a row whose LAYOUT is null, the designer starts with the blank report from
    // NewReport.
    if (!ppQ_Reports.IsEmpty() && !ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"))->IsNull())
        report::CarregaTemplate(*CurrentReport, ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"))->AsString(),
                                Pipelines());
}

void TF_LayoutNotaFiscalDetalhe::NewReport() {
    CurrentReport = std::make_unique<report::Report>();
    CurrentReport->PrinterName = QStringLiteral("Epson LX-300");
}

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() {
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
    RBpp_Imprime_Comprovante_Retencao.reset();
}

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    // The same texts and parameters as the manager screen prints with; opened empty for their fields.
    Q_NotaFiscal.Close();
    Q_NotaFiscal.SQL().SetText(SqlNotaFiscalLayout());
    Q_ItemNota.Close();
    Q_ItemNota.SQL().SetText(SqlItemNotaLayout());
    Q_Imprime_Comprovante_Retencao.Close();
    Q_Imprime_Comprovante_Retencao.SQL().SetText(SqlComprovanteRetencaoLayout());
    // The parameters belong to the texts just set, so they are filled after them and before the
    // queries open.
    Q_NotaFiscal.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(0);
    Q_ItemNota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(0);
    Q_Imprime_Comprovante_Retencao.ParamByName(QStringLiteral("ID_COMPROVANTE_RETENCAO_IVA"))->SetAsFloat(0);
    for (data::Query* q : {&Q_NotaFiscal, &Q_ItemNota, &Q_Imprime_Comprovante_Retencao}) q->Open();
    RBpp_NotaFiscal = report::PipelineDe(Q_NotaFiscal);
    RBpp_ItemNota = report::PipelineDe(Q_ItemNota);
    RBpp_Imprime_Comprovante_Retencao = report::PipelineDe(Q_Imprime_Comprovante_Retencao);
}

void TF_LayoutNotaFiscalDetalhe::DesignerClose(bool& canClose) {
    // canClose is written just to keep the designer open. Without changes it stays as the caller
    // set it, and so it does after No, which drops the edits, and after a save.
    if (!Designer || !Designer->Modified()) return;
    if (CurrentReport->Name.isEmpty())
        CurrentReport->Name = Lista()->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    const int resposta = ui::MessageDlg(QStringLiteral("Deseja salvar as alterações?"), ui::mtConfirmation,
                                        {ui::mbYes, ui::mbNo, ui::mbCancel});
    if (resposta == ui::mrCancel) {
        canClose = false;
        return;
    }
    if (resposta != ui::mrYes) return;
    // A text that is no template is not stored: the designer stays open with the error shown.
    if (!Designer->AplicaTemplate()) {
        canClose = false;
        return;
    }
    // The row was looked up by LoadReport. Without it the update would have nothing to write to,
    // so this raises and the modified mark stays set.
    if (ppQ_Reports.IsEmpty())
        throw rtl::Exception(QStringLiteral("Layout não encontrado: ") + CurrentReport->Name);
    ppQ_Reports.Edit();
    ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"))->SetAsString(report::SalvaTemplate(*CurrentReport));
    // Post triggers ppQ_ReportsAfterPost, which writes and commits. The modified mark is cleared
    // after that, so a failed write leaves it set and closing asks again.
    ppQ_Reports.Post();
    Designer->SetModified(false);
}

// ApplyUpdates sends the cached change, CommitUpdates then clears it from the cache so that it is
// not sent twice, and the database commit makes it permanent. The order matters: clearing the
// cache first would drop the change unsent.
void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost(data::Dataset&) {
    ppQ_Reports.ApplyUpdates();
    ppQ_Reports.CommitUpdates();
    if (Data_Base().InTransaction()) Data_Base().Commit();
}

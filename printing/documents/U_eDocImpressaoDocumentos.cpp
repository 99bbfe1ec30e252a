/*
 * Builds the dialog over one UNION query, ppQ_Reports, that yields a row for a CT-e and each kind
 * of document it can have. FormShow opens the query and turns the kinds found into ticked boxes; a
 * click then walks the same rows again. Rows of kind CO and DE go through the model object, which
 * reads its template and file name from the row ppQ_Reports stands on, so the cursor must stay put
 * during a run. The other two kinds become a single call each to the manager screen. The CT-e
 * being run reaches the model's own queries through the database, not through parameters.
 */
#include "printing/documents/U_eDocImpressaoDocumentos.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Field.h"
#include "platform/office/Office.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "printing/documents/models/U_ModeloDocumento.h"

namespace {

// The models the connected user may see (the user named exactly).
const char* const kModeloVisivel =
    "   AND EXISTS (SELECT 1 FROM VELDA.GRUPO_DOCUMENTO_PASTA gp, VELDA.GRUPO_DOCUMENTO g, VELDA.GRUPO_DOCUMENTO_USUARIO gu\n"
    "                WHERE gp.id_grupo_documento_pasta = md.id_grupo_documento_pasta\n"
    "                  AND g.id_grupo_documento = gp.id_grupo_documento\n"
    "                  AND gu.id_grupo_documento = g.id_grupo_documento\n"
    "                  AND gu.usuario  = trim(user))\n";

// The subcontracted carrier is registered and is none of the system's own companies.
const char* const kSubcontratadoTerceiro =
    "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ENTIDADE en, VELDA_VEN.TRANSPORTADORA tr\n"
    "                WHERE en.codigo_entidade = cte.subcontratado_id_entidade\n"
    "                  AND tr.id_entidade = en.id_entidade\n"
    "                  AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.EMPRESA em WHERE em.cgc = en.cpf_cnpj))\n";

// The four branches of the union share this list, because UNION ALL needs the same columns in the
// same order. B_VisualizaClick reads the last three for its check before the run.
const char* const kColunasCTe = "cte.id_cte, cte.situacao, cte.forma_emissao, cte.numero_documento\n";
const char* const kCTesDaSelecao =
    " WHERE cte.id_cte IN (SELECT numero FROM VELDA.CLAUSULA_IN WHERE chave = 16)\n";

// TIPO tells the rows apart: CO and DE carry a model to run, CA and AB have 0 and NULL in its
// place. The CT-e's key is appended to the file name so documents of one run do not share a file:
// "contrato" for CT-e 812 becomes "contrato-812". In the DE branch the payer's role picks the
// entity, so role 3 takes id_entidade_destinatario, and a role outside 0 to 4 gives NULL and
// matches nothing. The outer SELECT lets the whole union be sorted by column name.
QString SqlLista() {
    const QString colunas = QString::fromLatin1(kColunasCTe);
    return QStringLiteral("SELECT * FROM (\n"
                          "SELECT md.id_modelo_documento, 'CO' tipo, md.nome_arquivo || '-' || cte.id_cte nome_arquivo, "
                          "md.modelo, md.tipo tipo_documento, ") +
           colunas +
           QStringLiteral("  FROM VELDA_FIS.CTE cte, VELDA_VEN.PARAMETROS pa, VELDA.MODELO_DOCUMENTO md,\n"
                          "       VELDA_FIS.CTE_VIAGEM_PEDIDO vp, VELDA_FIS.CTE_VIAGEM vi\n") +
           QString::fromLatin1(kCTesDaSelecao) +
           QStringLiteral("   AND CTE.TIPO_CTE IN (0,3)\n"
                          "   AND pa.codigo_empresa = cte.codigo_empresa\n"
                          "   AND md.id_modelo_documento = pa.id_modelo_documento_contrato\n"
                          "   AND vp.id_cte = cte.id_cte\n"
                          "   AND vi.id_cte_viagem = vp.id_cte_viagem\n"
                          "   AND NVL(VI.SUBCONTRATACAO,0)       = 1\n") +
           QString::fromLatin1(kModeloVisivel) + QString::fromLatin1(kSubcontratadoTerceiro) +
           QStringLiteral("UNION ALL\n"
                          "SELECT md.id_modelo_documento, 'DE' tipo, md.nome_arquivo || '-' || cte.id_cte nome_arquivo, "
                          "md.modelo, md.tipo tipo_documento, ") +
           colunas +
           QStringLiteral("  FROM VELDA_FIS.CTE cte, VELDA_VEN.DOCUMENTOS_TRANSPORTADORA dt, VELDA.MODELO_DOCUMENTO md\n") +
           QString::fromLatin1(kCTesDaSelecao) +
           QStringLiteral("   AND CTE.TIPO_CTE IN (0,3)\n"
                          "   AND dt.codigo_empresa = cte.codigo_empresa\n"
                          "   AND dt.id_entidade = DECODE(cte.tomador_papel, 0, cte.id_entidade_remetente,\n"
                          "                                                  1, cte.id_entidade_expedidor,\n"
                          "                                                  2, cte.id_entidade_recebedor,\n"
                          "                                                  3, cte.id_entidade_destinatario,\n"
                          "                                                  4, cte.id_entidade_tomador)\n"
                          "   AND md.id_modelo_documento = dt.id_modelo_documento\n"
                          "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.CTE su WHERE su.id_cte_substituido = cte.id_cte)\n") +
           QString::fromLatin1(kModeloVisivel) +
           QStringLiteral("UNION ALL\n"
                          "SELECT 0 id_modelo_documento, 'CA' tipo, '' nome_arquivo, NULL modelo, '' tipo_documento, ") +
           colunas +
           QStringLiteral("  FROM VELDA_FIS.CTE cte, VELDA_FIS.CTE_CARTA_FRETE cf\n") + QString::fromLatin1(kCTesDaSelecao) +
           QStringLiteral("   AND CTE.TIPO_CTE IN (0,3)\n"
                          "   AND cf.id_cte = cte.id_cte\n") +
           QString::fromLatin1(kSubcontratadoTerceiro) +
           QStringLiteral("UNION ALL\n"
                          "SELECT 0 id_modelo_documento, 'AB' tipo, '' nome_arquivo, NULL modelo, '' tipo_documento, ") +
           colunas +
           QStringLiteral("  FROM VELDA_FIS.CTE cte, VELDA_FIS.CTE_VIAGEM_PEDIDO vp, VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO ab\n") +
           QString::fromLatin1(kCTesDaSelecao) +
           QStringLiteral("   AND vp.id_cte = cte.id_cte\n"
                          "   AND ab.id_cte_viagem = vp.id_cte_viagem\n"
                          ")\n"
                          "ORDER BY ID_CTE, TIPO");
}

// The fixed width of 190 suits the two columns used by the constructor: a box at x 16 ends at 206,
// just before the second column at 212.
ui::CheckBox* Caixa(ui::Form* form, const char* nome, const QString& titulo, int x, int y) {
    auto* c = new ui::CheckBox(form, QString::fromLatin1(nome), form);
    c->SetCaption(titulo);
    c->SetBounds(x, y, 190, 17);
    return c;
}

}  // namespace

// The model object has to exist before FormCreate runs, since FormCreate reads its folder; that is
// why Create() stays the last call here.
TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(ui::Component* owner)
    : TF_Print_Form5(owner, QStringLiteral("F_eDocImpressaoDocumentos")),
      ppQ_Reports(&Data_Base(), QStringLiteral("ppQ_Reports")) {
    SetCaption(QStringLiteral("Impressão de Documentos"));
    SetClientWidth(420);
    SetClientHeight(130);
    B_Exportar->SetVisible(false);
    B_Envia->SetVisible(false);
    B_Configura->SetVisible(false);
    ToolBar1->Arrange();
    chkCartaFrete = Caixa(this, "chkCartaFrete", QStringLiteral("Carta Frete"), 16, 64);
    chkAbastecimento = Caixa(this, "chkAbastecimento", QStringLiteral("Abastecimento Viagem"), 16, 92);
    chkContrato = Caixa(this, "chkContrato", QStringLiteral("Contrato Prestação Serviço"), 212, 64);
    chkDeclaracao = Caixa(this, "chkDeclaracao", QStringLiteral("Declaração"), 212, 92);
    ppQ_Reports.SQL().SetText(SqlLista());

    // These options choose the model object's behaviour. AtualizaDetalhes cuts six characters off
    // a query's name, which is the length of this prefix. LigaMestres ties detail queries to their
    // masters by data source, and Transporte leaves starting and closing the word processor to
    // this form.
    TOpcoesModeloDocumento opcoes;
    opcoes.Prefixo = QStringLiteral("RBspd_");
    opcoes.LigaMestres = true;
    opcoes.Transporte = true;
    // The callback hands over the live dataset, not a copy, so the model object sees whichever row
    // is current. modelo_ is declared after ppQ_Reports in the class and is therefore destroyed
    // before it.
    modelo_ = std::make_unique<TModeloDocumento>(*this, opcoes, [this]() -> data::Dataset* { return &ppQ_Reports; });
    modelo_->B_Visualiza = B_Visualiza;
    modelo_->B_Imprime = B_Imprime;
    B_Visualiza->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    Create();
}

// Defaulted here and not in the header, where TModeloDocumento is only declared: unique_ptr needs
// the complete type to delete it.
TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() = default;

void TF_eDocImpressaoDocumentos::FormCreate(ui::Component& sender) {
    TF_Print_Form5::FormCreate(sender);
    // This is a copy of the path; changing it does not move the folder the model object writes to.
    DiretorioTemp = modelo_->DiretorioTemp;
}

// The owner wins over the global form, so the reports are asked of the screen that opened the
// dialog. The result can be null, which is why both callers test it.
TF_eDoc* TF_eDocImpressaoDocumentos::gerenciador() const {
    if (auto* t = dynamic_cast<TF_eDoc*>(Owner())) return t;
    return F_eDoc;
}

void TF_eDocImpressaoDocumentos::FormShow(ui::Component& sender) {
    TF_Print_Form5::FormShow(sender);
    // Closing first forces a fresh read, as the selection in CLAUSULA_IN may differ from the one
    // of an earlier showing.
    ppQ_Reports.Close();
    ppQ_Reports.Open();
    for (ui::CheckBox* c : {chkCartaFrete, chkAbastecimento, chkContrato, chkDeclaracao}) {
        c->SetChecked(false);
        c->SetEnabled(false);
    }
    // Several rows of one kind just tick the same box again. A kind without rows keeps its box
    // disabled and clear, so it cannot be asked for.
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
        const QString tipo = ppQ_Reports.FieldByName(QStringLiteral("TIPO"))->AsString();
        ui::CheckBox* c = tipo == QLatin1String("CO")   ? chkContrato
                          : tipo == QLatin1String("DE") ? chkDeclaracao
                          : tipo == QLatin1String("CA") ? chkCartaFrete
                          : tipo == QLatin1String("AB") ? chkAbastecimento
                                                        : nullptr;
        if (!c) continue;
        c->SetEnabled(true);
        c->SetChecked(true);
    }
    // The check creates a word processor object to see whether it can, so it is done once per
    // showing and the answer is kept for the clicks.
    Software = modelo_->VerificaEditor();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(ui::Component& sender) {
    // The sender is the only thing that tells the two buttons apart: anything other than B_Imprime
    // counts as a preview.
    const bool visualiza = &sender != B_Imprime;
    if (!chkCartaFrete->Checked() && !chkAbastecimento->Checked() && !chkContrato->Checked() &&
        !chkDeclaracao->Checked()) {
        ui::MessageDlg(QStringLiteral("É Necessário Informar um Tipo de Documento!"), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    if (!ppQ_Reports.Active()) ppQ_Reports.Open();
    // The whole list is checked before the first document is run, so a refusal leaves nothing half
    // printed. Rows count whatever boxes are ticked: one with FORMA_EMISSAO 1 and a SITUACAO other
    // than A stops everything, while the same SITUACAO with FORMA_EMISSAO 2 passes.
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
        if (ppQ_Reports.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A") &&
            ppQ_Reports.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            ui::MessageDlg(QStringLiteral("O CT-e ") + ppQ_Reports.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                               QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                           ui::mtWarning, {ui::mbOK});
            rtl::Abort();
        }
    }
    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        TModeloDocumento& m = *modelo_;
        m.cont = 0;
        // One word processor serves all the rows, because with Transporte set the model object
        // does not start one by itself. If the start fails, the object has already warned and its
        // later calls return without opening a document.
        if (Software == QLatin1String("WORD"))
            m.IniciaWord();
        else if (Software == QLatin1String("OPENOFFICE"))
            m.IniciaOpenOffice();
        for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
            const QString tipo = ppQ_Reports.FieldByName(QStringLiteral("TIPO"))->AsString();
            if (!((tipo == QLatin1String("CO") && chkContrato->Checked()) ||
                  (tipo == QLatin1String("DE") && chkDeclaracao->Checked())))
                continue;
            const double modelo = ppQ_Reports.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->AsFloat();
            QString tipoDocumento;
            try {
                // The key is emptied before the insert so that it holds this CT-e alone. This must
                // come before the model runs, as its queries are opened during the run.
                LimpaClausulaIn(17);
                InsereClausulaIn(17, ppQ_Reports.FieldByName(QStringLiteral("ID_CTE"))->AsInteger());
                // The CT-e's selection is all this screen writes: it is not left in a transaction.
                Data_Base().CommitAtOnce();
                // The counter picks the document slot, cont - 1: the third row run has cont 3 and
                // uses slot 2. A row whose selection could not be written never gets here and
                // takes no number; report rows do take one and leave their slot empty.
                ++m.cont;
                tipoDocumento = ppQ_Reports.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString();
            } catch (const std::exception&) {
                // A row whose CT-e or model kind cannot be had is not run.
                ui::MessageBox(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"),
                               QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONERROR);
                continue;
            }
            // Kept so that the walk goes on from this row, whatever the run did to the cursor.
            const int linha = ppQ_Reports.RecNo();
            if (tipoDocumento == QLatin1String("R")) {
                if (visualiza)
                    m.VisualizaRelatorio(modelo);
                else
                    m.ImprimeRelatorio(modelo);
            } else if (Software == QLatin1String("WORD")) {
                if (visualiza)
                    m.AbreModeloWord(&sender, modelo);
                else
                    m.ImprimeWord(&sender, modelo);
            } else if (Software == QLatin1String("OPENOFFICE")) {
                if (visualiza)
                    m.AbreModeloOpenOffice(&sender, modelo);
                else
                    m.ImprimeOpenOffice(&sender, modelo);
            } else {
                TModeloDocumento::AvisoSemEditor();
            }
            // The next row may belong to another model with a query of the same name, and
            // CriaConsultasModelo throws when a name is still held.
            m.LiberaConsultasModelo(modelo);
            ppQ_Reports.SetRecNo(linha);
        }
        // Word stays hidden until all the documents are merged. After a print the editor is closed
        // together with its temporary folder, so this has to follow the last row; after a preview
        // both stay for the user.
        if (visualiza && Software == QLatin1String("WORD") && m.MSWord) m.MSWord->SetVisible(true);
        if (!visualiza) m.FechaEditor();
    }
    // Outside the row loop on purpose: the manager is called once, however many rows of this kind
    // there are, and the step is skipped when no manager is found.
    if (chkCartaFrete->Checked())
        if (auto* g = gerenciador()) g->imprimeCartaFrete(!visualiza);
    if (chkAbastecimento->Checked())
        if (auto* g = gerenciador()) g->previewAbastecimentoViagem(!visualiza);
    ui::MessageBox(QStringLiteral("Processo Concluído!"), QStringLiteral(".:: Aviso ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
}

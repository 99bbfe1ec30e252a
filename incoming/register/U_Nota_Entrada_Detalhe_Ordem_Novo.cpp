/*
 * Links purchase orders to an incoming note and brings their items and totals into it. The typed
 * or searched order number goes into the current row of Q_Ordem_Compra_Entregue, and DBEdit1Exit
 * turns it into the order's year and number, on which the later steps depend. Saving or starting a
 * new link then has the database package generate the note's items for that order. Afterwards
 * atualizaDados sums up the linked orders and writes the result into the note. The form holds no
 * query of its own: it works on those of the note's form and the detail form, so both must be
 * open.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Null when no such form exists; the destructor sets it back.
TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;

namespace {

data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The link rows belong to the detail form, so every use needs F_Nota_Entrada_Detalhe_Novo to be
// set; DBEdit1Exit tests that before going on.
data::Query& Ordens() {
    return F_Nota_Entrada_Detalhe_Novo->Q_Ordem_Compra_Entregue;
}

data::Field* CampoOrdem(const char* nome) {
    return Ordens().FieldByName(QLatin1String(nome));
}

// The order's value in the note's currency: by its index at the note's issue date, 1 when the index has no
// factor then.
const char* const kFatorIndice =
    "DECODE(NVL(VELDA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :data_emissao), 0), 0, 1,\n"
    "       VELDA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :data_emissao))";

// The value for :cnpj: the head office's number when the supplier has one, otherwise the
// supplier's own. A head office of blanks only counts as absent because of the trim.
QString CnpjGrupo() {
    const QString matriz = Campo("CGC_MATRIZ")->AsString().trimmed();
    return matriz.isEmpty() ? Campo("CGC_FORNECEDOR")->AsString() : matriz;
}

}  // namespace

// Shared by the search and by the check of a typed number, so both agree on what an open order is.
// The calling statement must name ORDEM_COMPRA as OC and bind :cnpj. One approved item still short
// of its quantity is enough: 10 ordered and 4 received keeps the order open, 10 received does not.
// The supplier matches by its own number, by its head office, or by sharing the head office of the
// supplier with that number.
QString CondicaoOrdensAbertas() {
    return QStringLiteral(
        "OC.ENVIADA = 1 AND OC.APROVADO = 'S' AND OC.DATA_BAIXA IS NULL\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_COMPRA IC\n"
        "                WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = "
        "OC.NUMERO_ORDEM_COMPRA\n"
        "                  AND IC.APROVADO = 1 AND NVL(IC.QUANTIDADE_RECEBIDA, 0) < IC.QUANTIDADE)\n"
        "   AND OC.CODIGO_FORNECEDOR IN (\n"
        "       SELECT G.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR G\n"
        "        WHERE G.CGC = :cnpj OR G.CGC_MATRIZ = :cnpj\n"
        "           OR G.CGC_MATRIZ IN (SELECT M.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR M WHERE M.CGC = "
        ":cnpj)\n"
        "           OR G.CGC IN (SELECT M.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR M WHERE M.CGC = :cnpj))");
}

// Edit1, Edit2 and Edit4 are labels despite their names: they only show data of the order found.
// DBEdit1 is the one field for typing, and it gets its data binding in FormShow.
TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Ordem_Novo")) {
    SetCaption(QStringLiteral("Detalhes Ordem Compra"));
    SetClientWidth(420);
    SetClientHeight(170);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Ordem Compra"), 12, 44, 110);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(12, 60, 110, 21);
    b_pesquisa = new ui::SpeedButton(this, QStringLiteral("b_pesquisa"), this);
    b_pesquisa->SetCaption(QStringLiteral("..."));
    b_pesquisa->SetBounds(124, 60, 23, 21);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Data"), 12, 90, 90);
    Edit1 = rotulo(QStringLiteral("Edit1"), QString(), 12, 106, 90);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Processo Compra"), 110, 90, 110);
    Edit2 = rotulo(QStringLiteral("Edit2"), QString(), 110, 106, 110);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Valor"), 230, 90, 120);
    Edit4 = rotulo(QStringLiteral("Edit4"), QString(), 230, 106, 120);
    b_pesquisa->OnClick = [this](ui::Component& s) { b_pesquisaClick(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        // The key does nothing while the search button is disabled.
        if (key == 114 && b_pesquisa->Enabled()) b_pesquisa->Click();
    };
    // Enter in the order edit runs its exit through a hidden entry of the form's menu.
    ui::MenuItem* enter = PopupMenu1->AddItem(QStringLiteral("Enter1"), QStringLiteral("Enter"), QString(),
                                              [this](ui::Component&) { DBEdit1Exit(*DBEdit1); });
    // Hidden from view only; the entry is there for its action, not to be picked from the menu.
    enter->SetVisible(false);
    FirstTabField = DBEdit1;
    Create();
}

TF_Nota_Entrada_Detalhe_Ordem_Novo::~TF_Nota_Entrada_Detalhe_Ordem_Novo() {
    // The pointer is cleared only if it still names this form, so destroying an older instance
    // leaves a newer one reachable.
    if (F_Nota_Entrada_Detalhe_Ordem_Novo == this) F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::LimpaRotulos() {
    for (ui::Label* l : {Edit1, Edit2, Edit4}) l->SetCaption(QString());
}

// The binding is made on each show because the data source belongs to the detail form, which may
// not exist yet when this form is constructed. It comes before the base class's show so that the
// field is already connected there. The labels are cleared last, so nothing of an earlier order
// stays on screen.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(ui::Component& sender) {
    if (F_Nota_Entrada_Detalhe_Novo)
        DBEdit1->Bind(&F_Nota_Entrada_Detalhe_Novo->DS_Ordem_Compra_Entregue, QStringLiteral("NUMERO_ORDEM"));
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    LimpaRotulos();
}

// Uses the shared search form by replacing the text of its query, so everything the search depends
// on is set here on each call.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(ui::Component&) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    data::Query& q = *p.Query;
    q.Close();
    // "Atraso" counts whole days past the expected delivery: due three days ago gives 3, while a
    // future or missing date gives 0. "Vr.Pendente" values what is still to come: 10 ordered, 4
    // received at 5.00 gives 30.00, times the index factor. The payment term comes from the
    // supplier's quotation and, failing that, from the order's package. The closing NOT EXISTS
    // hides orders already linked to a note whose situation is not 'F', with a null situation
    // counting as not 'F'.
    q.SQL().SetText(
        QStringLiteral(
            "SELECT SUBSTR(OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\",\n"
            "       OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\", OC.ID_INTEGRACAO \"Cód. "
            "NIMBI\",\n"
            "       DECODE(OC.NUMERO_PROCESSO, NULL, NULL, OC.ANO_PROCESSO || '/' || OC.NUMERO_PROCESSO) "
            "\"Processo Compra\",\n"
            "       OC.DATA_PREVISAO_ENTREGA \"Previsão Entrega\",\n"
            "       GREATEST(NVL(TRUNC(SYSDATE) - TRUNC(OC.DATA_PREVISAO_ENTREGA), 0), 0) \"Atraso\",\n"
            "       TO_CHAR(NVL(OC.VALOR_TOTAL, 0) * ") +
        QLatin1String(kFatorIndice) +
        QStringLiteral(", '999G999G999G999D99') \"Valor\",\n"
                       "       TO_CHAR((SELECT NVL(SUM((IC.QUANTIDADE - NVL(IC.QUANTIDADE_RECEBIDA, 0)) * "
                       "IC.VALOR_UNITARIO), 0)\n"
                       "                  FROM VELDA_MAT.ITEM_COMPRA IC\n"
                       "                 WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND "
                       "IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA)\n"
                       "               * ") +
        QLatin1String(kFatorIndice) +
        QStringLiteral(
            ", '999G999G999G999D99') \"Vr.Pendente\",\n"
            "       I.DESCRICAO \"Índice\", OC.VALOR_TOTAL \"Valor Índice\",\n"
            "       SUBSTR(NVL((SELECT MAX(CP.DESCRICAO) FROM VELDA_MAT.COTACAO_COMPRA CC\n"
            "                     JOIN VELDA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = "
            "CC.ID_COTACAO_COMPRA\n"
            "                     JOIN VELDA_MAT.CONDICAO_PAGAMENTO_COMPRA CP\n"
            "                       ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA\n"
            "                    WHERE CC.NUMERO_PROCESSO = OC.NUMERO_PROCESSO AND CC.ANO_PROCESSO = "
            "OC.ANO_PROCESSO\n"
            "                      AND CF.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR),\n"
            "                  VELDA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(OC.NUMERO_ORDEM_COMPRA, "
            "OC.ANO_ORDEM_COMPRA)), 1, 40)\n"
            "         \"Prazo Pagamento\"\n"
            "  FROM VELDA_MAT.ORDEM_COMPRA OC\n"
            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = OC.CODIGO_INDICE\n"
            " WHERE OC.CODIGO_EMPRESA = :empresa AND ") +
        CondicaoOrdensAbertas() +
        QStringLiteral("\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                       "                     JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
                       "E.SEQUENCIAL_NOTA_ENTRADA\n"
                       "                    WHERE E.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND "
                       "E.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA\n"
                       "                      AND NVL(N.SITUACAO, ' ') <> 'F')\n"
                       " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA"));
    // Company, supplier and issue date come from the note being entered, so the list and the
    // converted values depend on these fields being filled in first.
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("cnpj"))->SetAsString(CnpjGrupo());
    q.ParamByName(QStringLiteral("data_emissao"))->SetValue(Campo("DATA_EMISSAO")->Value());
    // Picks the second column, "Documento", which is NUMERO_ORDEM; the value is written to that
    // field below. Changing the order of the selected columns means changing this number as well.
    p.ResultField = 2;
    p.WordSearch = false;
    p.SetClientWidth(750);
    QVariant documento;
    p.Open(documento);
    // Leaving the search without a choice changes nothing in the row.
    if (documento.isNull()) return;
    // The row must be in edit or insert before a field can be assigned.
    if (!detalhe::EmEdicao(&Ordens())) Ordens().Edit();
    CampoOrdem("NUMERO_ORDEM")->SetValue(documento);
    // The exit reads the text of DBEdit1, which follows the field through its binding, so the
    // field has to be assigned first. Running it here gives a chosen order the same lookup as a
    // typed one.
    DBEdit1Exit(*DBEdit1);
}

// Turns the typed number into the order's key. It runs on leaving the field, on Enter and after a
// search, so it must stand being repeated for the same number.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(ui::Component&) {
    if (!F_Nota_Entrada_Detalhe_Novo || !Ordens().Active()) return;
    const QString digitado = DBEdit1->Text().trimmed();
    // A blank number is not an error here; B_GravaClick refuses it when saving.
    if (digitado.isEmpty()) return;
    if (!detalhe::EmEdicao(&Ordens())) Ordens().Edit();
    // Writes the trimmed text back, so the row holds the same number that the lookup below
    // compares with TRIM(OC.NUMERO_ORDEM).
    CampoOrdem("NUMERO_ORDEM")->SetAsString(digitado);
    // The order among the supplier group's open orders of the note's own company.
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.DATA_EMISSAO,\n"
                       "       DECODE(OC.NUMERO_PROCESSO, NULL, NULL, OC.ANO_PROCESSO || '/' || "
                       "OC.NUMERO_PROCESSO) PROCESSO,\n"
                       "       NVL(OC.VALOR_TOTAL, 0) * ") +
        QLatin1String(kFatorIndice) +
        QStringLiteral(" VALOR\n"
                       "  FROM VELDA_MAT.ORDEM_COMPRA OC\n"
                       " WHERE TRIM(OC.NUMERO_ORDEM) = :numero AND OC.CODIGO_EMPRESA = :empresa AND ") +
        CondicaoOrdensAbertas());
    q.ParamByName(QStringLiteral("numero"))->SetAsString(digitado);
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("cnpj"))->SetAsString(CnpjGrupo());
    q.ParamByName(QStringLiteral("data_emissao"))->SetValue(Campo("DATA_EMISSAO")->Value());
    q.Open();
    if (q.IsEmpty()) {
        LimpaRotulos();
        ui::MessageDlg(QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        // Clearing the number is what stops a save: B_GravaClick runs this exit first and then
        // refuses a row whose NUMERO_ORDEM is blank.
        CampoOrdem("NUMERO_ORDEM")->Clear();
        return;
    }
    Edit1->SetCaption(q.FieldByName(QStringLiteral("DATA_EMISSAO"))
                          ->AsDateTime()
                          .date()
                          .toString(QStringLiteral("dd/MM/yyyy")));
    Edit2->SetCaption(q.FieldByName(QStringLiteral("PROCESSO"))->AsString());
    // For the label only and not stored: 1234.5 is shown with a thousands separator and two
    // decimals.
    Edit4->SetCaption(rtl::FormatFloat(QStringLiteral("###,###,##0.00"),
                                       q.FieldByName(QStringLiteral("VALOR"))->AsFloat()));
    // Year and number together are the order's key. GeraItensOrdem and the sums in atualizaDados
    // find the order by these two, not by the typed NUMERO_ORDEM.
    CampoOrdem("ANO_ORDEM_COMPRA")->SetValue(q.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    CampoOrdem("NUMERO_ORDEM_COMPRA")
        ->SetValue(q.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
}

// Runs the pending field exit, checks the number, generates the items and closes. An exception
// from the generation skips the Close, so the form stays open with its row.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(ui::Component&) {
    // The typed number reaches the row as when the button takes the focus.
    ExecutaOnExit();
    LimpaRotulos();
    if (CampoOrdem("NUMERO_ORDEM")->AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Ordem de Compra inválida!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    GeraItemEntrada();
    Close();
}

// Generates the note's items for one order inside a transaction, starting one only if none is
// open. The block commits by itself, so work already pending in the same transaction becomes
// permanent with it.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItensOrdem(const QVariant& nota, const QVariant& ano,
                                                        const QVariant& ordem) {
    data::Database& banco = Data_Base();
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        data::Query q(&banco);
        q.SQL().SetText(
            QStringLiteral("BEGIN\n  velda_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, "
                           ":ordem);\n  COMMIT;\nEND;"));
        q.ParamByName(QStringLiteral("sequencial_nota"))->SetValue(nota);
        q.ParamByName(QStringLiteral("ano"))->SetValue(ano);
        q.ParamByName(QStringLiteral("ordem"))->SetValue(ordem);
        q.ExecSQL();
        // Tested again because the COMMIT in the block may already have ended the transaction.
        if (banco.InTransaction()) banco.Commit();
    } catch (...) {
        // If a transaction was already open on entry, the rollback also undoes what was pending in
        // it. The error is passed on so that the caller does not go on as if the items existed.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// Saves the current link through the base class, generates its items and leaves a fresh row ready
// for the next order.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(ui::Component& sender) {
    ExecutaOnExit();
    LimpaRotulos();
    // The three keys are read before the base call, because afterwards the current row is the new,
    // still empty one.
    const QVariant nota = CampoOrdem("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QVariant ano = CampoOrdem("ANO_ORDEM_COMPRA")->Value();
    const QVariant ordem = CampoOrdem("NUMERO_ORDEM_COMPRA")->Value();
    TF_DetailGrid2::B_NovoClick(sender);
    // An editable row with a blank number shows that the base class did move on to a new row. If
    // it stayed on the old one, nothing is generated.
    if (detalhe::EmEdicao(&Ordens()) && CampoOrdem("NUMERO_ORDEM")->AsString().trimmed().isEmpty())
        GeraItensOrdem(nota, ano, ordem);
    F_Nota_Entrada_Detalhe_Novo->ReabreOrdemCompraEntregue();
    atualizaDados();
    // Reopening the list has discarded the blank row made by the base class, so another is
    // inserted. It comes after atualizaDados, so the totals are done before the new row begins.
    Ordens().Insert();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada() {
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    // Without the setting, or with the items tab hidden, nothing is saved or generated here and
    // B_GravaClick goes straight to closing.
    if (d.GERAR_ITEM_ENTRADA != 1 || !d.TabSheetItens->TabVisible()) return;
    if (detalhe::EmEdicao(&Ordens())) {
        // A refusal here is not the generation's business: the close asks again for the row.
        try {
            Grava();
        } catch (...) {
        }
        // After a successful save the row is put back into edit; an empty list has no row to edit
        // and is left alone.
        if (!detalhe::EmEdicao(&Ordens()) && !Ordens().IsEmpty()) Altera();
    }
    GeraItensOrdem(CampoOrdem("SEQUENCIAL_NOTA_ENTRADA")->Value(), CampoOrdem("ANO_ORDEM_COMPRA")->Value(),
                   CampoOrdem("NUMERO_ORDEM_COMPRA")->Value());
    // The items were written by the package in the database, so the open query does not have them
    // until it is run again.
    d.Q_Item_Entrada.Close();
    d.Q_Item_Entrada.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    d.Q_Item_Entrada.Open();
    atualizaDados();
}

// Recomputes the note's totals from all of its linked orders instead of adding the latest one, so
// a repeated call does not count an order twice.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados() {
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    // The list's saved rows, read from the links themselves so that a row still being typed stays as it is.
    data::Query q(&Data_Base());
    // Item totals are taken in subqueries per order. Joining the items directly would repeat each
    // order's IPI, discount and additions per item: an IPI of 10 on an order with three items
    // would sum to 30. Only materials of type 'S' go to SERVICOS; a null type counts as a product.
    // An order's discount counts only if its company has CONSIDERA_DESC_OC_NE set to 1.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(DECODE(NVL(P.CONSIDERA_DESC_OC_NE, 0), 1, NVL(OC.VALOR_DESCONTOS, 0), 0)), 0) "
        "DESCONTOS,\n"
        "       NVL(SUM(NVL(OC.IPI, 0)), 0) IPI, NVL(SUM(NVL(OC.VALOR_ACRESCIMOS, 0)), 0) ACRESCIMOS,\n"
        "       NVL(SUM((SELECT NVL(SUM(IC.VALOR_TOTAL), 0) FROM VELDA_MAT.ITEM_COMPRA IC\n"
        "                  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
        "                 WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = "
        "OC.NUMERO_ORDEM_COMPRA\n"
        "                   AND NVL(M.TIPO_MATERIAL, ' ') <> 'S')), 0) PRODUTOS,\n"
        "       NVL(SUM((SELECT NVL(SUM(IC.VALOR_TOTAL), 0) FROM VELDA_MAT.ITEM_COMPRA IC\n"
        "                  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
        "                 WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = "
        "OC.NUMERO_ORDEM_COMPRA\n"
        "                   AND M.TIPO_MATERIAL = 'S')), 0) SERVICOS\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
        "  JOIN VELDA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA\n"
        "                                AND OC.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
        "  LEFT JOIN VELDA_MAT.PARAMETRO_MATERIAIS P ON P.CODIGO_EMPRESA = OC.CODIGO_EMPRESA\n"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    // No test for an empty result is needed: sums without GROUP BY return one row, and the outer
    // NVL makes it zeros when the note has no linked order.
    auto soma = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsFloat(); };
    const double descontos = soma("DESCONTOS"), acrescimos = soma("ACRESCIMOS");
    data::Query& n = Nota();
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    Campo("TOTAL_PRODUTOS")->SetAsFloat(soma("PRODUTOS"));
    // The screen's copy of the products value follows, or the expenses check would read the old one.
    d.new_total_produtos = soma("PRODUTOS");
    Campo("VALOR_SERVICO")->SetAsFloat(soma("SERVICOS"));
    Campo("VALOR_IPI")->SetAsFloat(soma("IPI"));
    // Read back from the note's fields, so the conditions below judge the values the note now
    // holds.
    const double totalProdutos = Campo("TOTAL_PRODUTOS")->AsFloat();
    const double valorServico = Campo("VALOR_SERVICO")->AsFloat();
    // Products of 1000 with a discount of 50 write 50. Products of 1000 with neither discount nor
    // services leave the note's own discount untouched. With services of 200 the sum is written
    // even when it is 0.
    if ((descontos > 0 && totalProdutos > 0) || valorServico > 0) {
        Campo("DESCONTOS")->SetAsFloat(descontos);
        // Assigning the field does not run the edit's exit, so it is called by hand, after the
        // value is in place.
        d.DBEdit8Exit(*d.DBEdit8);
    }
    // Same rule as for the discount, with the orders' additions going to the accessory expenses.
    // new_total_produtos has been refreshed above, before this exit runs its check.
    if ((acrescimos > 0 && totalProdutos > 0) || valorServico > 0) {
        Campo("DESPESAS_ACESSORIAS")->SetAsFloat(acrescimos);
        d.DBEdit9Exit(*d.DBEdit9);
    }
}

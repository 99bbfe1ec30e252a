/*
 * Lists the issued prescriptions of the notes held under VELDA.CLAUSULA_IN key 1 and passes the
 * picked ones to the print through key 0. One SELECT serves both ends: the constructor gives the
 * grid the form filtered by note, while the form filtered by prescription reads back what
 * b_imprimirClick stores. Printing rewrites key 0 from the selected rows, commits it and then
 * calls the invoiced-notes form, so F_Nota_Faturada must exist by then. Keeping the two keys apart
 * means that picking rows does not change which notes are listed.
 */
#include "sales/notes/invoiced/U_Receituarios.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_Receituarios* F_Receituarios = nullptr;

// The multi-argument arg() fills its places in one pass: %1 is the converted quantity, used for
// both AREA and TOTAL_ADQUIRIR, %2 the filtered column and %3 the selection key. Column and key
// must change together: note numbers are looked up under key 1, prescription ids under key 0.
QString SqlReceituario(bool porNota) {
    // The quantity sold in the prescription product's unit: a box product counts its units.
    const QString convertida = QStringLiteral(
        "CASE WHEN p.METODO_CONVERSAO_UNIDADE = 'E' THEN isp.QUANTIDADE / NVL(NULLIF(p.QUANTIDADE_CAIXA, 0), 1)\n"
        "     ELSE isp.QUANTIDADE * NVL(p.QUANTIDADE_CAIXA, 1) END");
    // With conversion method 'E', 24 sold at 12 per box give 24 / 12 = 2; with another method, 3
    // sold give 3 * 12 = 36. Those 36 over a DOSE of 1.5 give an AREA of 24, and a zero dose gives
    // a null AREA instead of a division error. The LEFT JOINs keep prescriptions that lack a
    // client, property, crop, pest or application form.
    return QStringLiteral(
               "SELECT er.ID_EMISSAO_RECEITUARIO, er.NUMERO_RECEITA, art.NUMERO NUMERO_ART,\n"
               "       cl.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, 'Nota Fiscal Nr. ' || ns.NOTA_SAIDA NOTA_SAIDA,\n"
               "       ns.SEQUENCIAL_NOTA_SAIDA, ns.NOTA_SAIDA NUMERO_NOTA,\n"
               "       pr.NOME || ' / ' || pr.ENDERECO || ' - ' || cid.DESCRICAO NOME_PROPRIEDADE,\n"
               "       cu.DESCRICAO DESCRICAO_CULTURA, pg.NOME_COMUM DIAGNOSTICO, p.DESCRICAO NOME_COMERCIAL,\n"
               "       LPAD(p.CODIGO_PRODUTO, 8, '0') || ' - ' || p.DESCRICAO PRODUTO,\n"
               "       ROUND((%1) / NULLIF(r.DOSE, 0), 6) AREA, r.UNIDADE_MEDIDA_AREA, r.DESCRICAO_UNIDADE_AREA,\n"
               "       TO_CHAR(r.DOSE, 'FM9999990.000') || ' ' || r.UNIDADE_DOSE || '/' || r.UNIDADE_MEDIDA_AREA\n"
               "         DOSAGEM_APLICACAO,\n"
               "       r.NUMERO_APLICACAO, r.FORMULACAO, fa.DESCRICAO MODALIDADE_APLICACAO, %1 TOTAL_ADQUIRIR,\n"
               "       p.UNIDADE_MEDIDA MEDIDA_ADQUIRIR, r.CONCENTRACAO, r.EPOCA_APLICACAO, r.INTERVALO_SEGURANCA,\n"
               "       r.MANEJO, r.RECOMENDACAO, ag.NOME NOME_AGRONOMO,\n"
               "       ag.ENDERECO || ', ' || ag.BAIRRO || ' - ' || ag.CIDADE || '/' || ag.UF ENDERECO_AGRONOMO,\n"
               "       ag.CPF CPF_AGRONOMO, ag.CREA CREA_AGRONOMO, ag.VISTO VISTO_AGRONOMO, ns.DATA_EMISSAO\n"
               "  FROM VELDA_AGR.EMISSAO_RECEITUARIO er\n"
               "  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO isp ON isp.ID_ITEM_SAIDA_PRODUTO = er.ID_ITEM_SAIDA_PRODUTO\n"
               "  JOIN VELDA_MAT.NOTA_SAIDA ns ON ns.SEQUENCIAL_NOTA_SAIDA = isp.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN VELDA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = isp.SEQUENCIAL_PRODUTO\n"
               "  JOIN VELDA_AGR.RECEITUARIO r ON r.ID_RECEITUARIO = er.ID_RECEITUARIO\n"
               "  JOIN VELDA_AGR.AGRONOMO_ART art ON art.ID_AGRONOMO_ART = er.ID_AGRONOMO_ART\n"
               "  JOIN VELDA_AGR.AGRONOMO ag ON ag.ID_AGRONOMO = art.ID_AGRONOMO\n"
               "  LEFT JOIN VELDA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = ns.CODIGO_CLIENTE\n"
               "  LEFT JOIN VELDA_AGR.PROPRIEDADE_RURAL pr ON pr.SEQUENCIAL_PROPRIEDADE_RURAL = ns.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = pr.CEP\n"
               "  LEFT JOIN VELDA_FIN.CIDADE cid ON cid.ID_CIDADE = cep.CODIGO_CIDADE\n"
               "  LEFT JOIN VELDA_AGR.CULTURA cu ON cu.ID_CULTURA = r.ID_CULTURA\n"
               "  LEFT JOIN VELDA_AGR.PRAGA pg ON pg.ID_PRAGA = r.ID_PRAGA\n"
               "  LEFT JOIN VELDA_AGR.FORMA_APLICACAO fa ON fa.ID_FORMA_APLICACAO = r.ID_FORMA_APLICACAO\n"
               " WHERE %2 IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = %3)\n"
               " ORDER BY ns.NOTA_SAIDA, er.NUMERO_RECEITA")
        .arg(convertida, porNota ? QStringLiteral("ns.SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("er.ID_EMISSAO_RECEITUARIO"),
             porNota ? QStringLiteral("1") : QStringLiteral("0"));
}

TF_Receituarios::TF_Receituarios(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Receituarios")),
      Q_ReceituarioB(&Data_Base(), "Q_ReceituarioB"),
      DS_ReceituarioB(&Q_ReceituarioB, QStringLiteral("DS_ReceituarioB")) {
    SetCaption(QStringLiteral("Receituarios"));
    SetClientWidth(820);
    SetClientHeight(420);
    // Sets the text without opening the query; both click handlers test Active() before they use
    // its rows.
    Q_ReceituarioB.SQL().SetText(SqlReceituario(true));
    b_selecionar = CriaBotao(this, ToolBar1, QStringLiteral("b_selecionar"), QStringLiteral("&Selecionar Todos"));
    b_imprimir = CriaBotao(this, ToolBar1, QStringLiteral("b_imprimir"), QStringLiteral("&Imprimir"));
    b_selecionar->OnClick = [this](ui::Component&) { b_selecionarClick(); };
    b_imprimir->OnClick = [this](ui::Component&) { b_imprimirClick(); };
    SelecionarTodos1 = PopupMenu3->AddItem(QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar Todos"),
                                           QStringLiteral("Ctrl+A"));
    Imprimir1 = PopupMenu3->AddItem(QStringLiteral("Imprimir1"), QStringLiteral("Imprimir"), QStringLiteral("Ctrl+P"),
                                    [this](ui::Component&) { b_imprimirClick(); });
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_ReceituarioB);
    DBGrid1->SetReadOnly(true);
    // Multi-select lets SelectedRows hold several bookmarks, which b_imprimirClick walks through
    // one by one.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect | ui::dgMultiSelect);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"NUMERO_RECEITA", "Receita", 60}, std::tuple{"NOTA_SAIDA", "Nota", 130},
          std::tuple{"PRODUTO", "Produto", 180}, std::tuple{"RAZAO_SOCIAL_CLIENTE", "Cliente", 160},
          std::tuple{"NOME_PROPRIEDADE", "Propriedade", 160}, std::tuple{"DESCRICAO_CULTURA", "Cultura", 90},
          std::tuple{"DIAGNOSTICO", "Diagnóstico", 110}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(campo);
        // Decoded as UTF-8 because "Diagnóstico" carries an accent; the field names are plain
        // ASCII.
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
}

TF_Receituarios::~TF_Receituarios() {
    // Cleared only while it points at this instance, so that destroying one form does not drop the
    // pointer to another.
    if (F_Receituarios == this) F_Receituarios = nullptr;
}

void TF_Receituarios::b_selecionarClick() {
    if (!Q_ReceituarioB.Active()) return;
    DBGrid1->SelectedRows.SelectAll();
    // Back to a row inside the selection: b_imprimirClick refuses to print unless the current row
    // is selected.
    Q_ReceituarioB.First();
}

void TF_Receituarios::b_imprimirClick() {
    // Emptied before the checks below, so a refused print leaves key 0 without the rows of an
    // earlier one.
    LimpaClausulaIn(0);
    // The selection stands on its own: a refusal or a stopped print holds no transaction.
    Data_Base().CommitAtOnce();
    // A selection elsewhere in the grid is not enough; the current row has to belong to it too.
    if (!Q_ReceituarioB.Active() || DBGrid1->SelectedRows.Count() == 0 || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) receituario(s) !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    // The loop moves the dataset's cursor from bookmark to bookmark. Disabled controls keep the
    // grid from following, and the saved bookmark brings the user back to the starting row.
    Q_ReceituarioB.DisableControls();
    const data::TBookmark atual = Q_ReceituarioB.GetBookmark();
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_ReceituarioB.GotoBookmark(DBGrid1->SelectedRows[i]);
        InsereClausulaIn(0, Q_ReceituarioB.FieldByName(QStringLiteral("ID_EMISSAO_RECEITUARIO"))->Value());
    }
    Q_ReceituarioB.GotoBookmark(atual);
    Q_ReceituarioB.EnableControls();
    // Committed before the print starts, so the new selection does not sit in an open transaction
    // while it runs.
    Data_Base().CommitAtOnce();
    F_Nota_Faturada->Imprime_Receituario();
}

/*
 * Sets up a read-only grid of outgoing notes and, on its button, hands the loading lists of those
 * notes to the invoicing screen. The constructor loads the SQL and wires query, data source and
 * grid but opens nothing, because the optional sections of the text must be switched and the
 * parameters bound first. The button handler then walks the rows, stores their list numbers as a
 * selection under key 99 and drives the check boxes, search and dates of F_Faturamento. The period
 * comes from window aggregates that repeat on each row, so one row is enough to read it.
 */
#include "sales/invoicing/U_DocumentosInconsistentes.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "sales/invoicing/U_Faturamento.h"

namespace {

// Every optional section is present and switched on in the stored text; the invoicing screen switches
// them off and then on the ones of the box it shows.
const char* const kSql = R"SQL(SELECT X.*
FROM (SELECT N.CODIGO_MODELO_DOCUMENTO MODELO, N.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, T.SEQUENCIAL_ROMANEIO,
             SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF'), 1, 100) SITUACAO_NOTA,
             SUBSTR(VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,
             DECODE(PED.REENTREGA, 1, 'Sim', 'Não') REENTREGA,
             NF.ID_ENTIDADE_DEST CODIGO_ENTIDADE_DEST, ENT.RAZAO_SOCIAL NOME_DEST, NF.DATA_EMISSAO,
             SUM((SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA N2
                   WHERE NVL(N2.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N2.SEQUENCIAL_PEDIDO) = PED.SEQUENCIAL_PEDIDO
                     AND NVL(N2.ORIGEM, ' ') <> 'M')) OVER () NOTAS_FISCAIS,
             SUM((SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA N2
                   WHERE NVL(N2.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N2.SEQUENCIAL_PEDIDO) = PED.SEQUENCIAL_PEDIDO
                     AND NVL(N2.ORIGEM, ' ') <> 'M'
                     AND (N2.SITUACAO IN ('C', 'R', 'I')
                          OR (N2.SITUACAO = 'G' AND NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0)))) OVER () NOTAS_IMPRESSAS,
             MIN(TRUNC(T.DATA)) OVER () MENOR_DATA,
             MAX(TRUNC(T.DATA)) OVER () MAIOR_DATA
        FROM VELDA_MAT.NOTA_SAIDA N
        JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
        JOIN VELDA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NVL(N.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N.SEQUENCIAL_PEDIDO)
        JOIN VELDA_VEN.ROMANEIO T ON T.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
        JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO
        LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PED.ID_ESPECIE_COBRANCA
        LEFT JOIN VELDA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
        LEFT JOIN VELDA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA
       WHERE N.ORIGEM = 'A'
         AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA
         /*CRITERIO-DATA-SAIDA(I)*/ AND TRUNC(N.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) /*CRITERIO-DATA-SAIDA(F)*/
         /*CRITERIO-EMISSAO-NORMAL(I)*/ AND NF.FORMA_EMISSAO = 1 /*CRITERIO-EMISSAO-NORMAL(F)*/
         /*CRITERIO-FATURADO(I)*/ AND PED.SITUACAO = 'F' /*CRITERIO-FATURADO(F)*/
         /*CRITERIO-AUTORIZADO(I)*/ AND NF.SITUACAO = 'A' /*CRITERIO-AUTORIZADO(F)*/
         /*CRITERIO-DIGITACAO(I)*/ AND NF.SITUACAO = 'D' /*CRITERIO-DIGITACAO(F)*/
         /*CRITERIO-PROCESSAMENTO(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-PROCESSAMENTO(F)*/
         /*CRITERIO-CONTINGENCIA(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-CONTINGENCIA(F)*/
         /*CRITERIO-EMISSAO-CONTINGENCIA(I)*/ AND NF.FORMA_EMISSAO IN (2, 3, 4, 5) /*CRITERIO-EMISSAO-CONTINGENCIA(F)*/
         /*CRITERIO-CONTINGENCIA-ANTERIORES(I)*/ AND TRUNC(N.DATA_SAIDA) < TRUNC(:DATA_FATURAMENTO) /*CRITERIO-CONTINGENCIA-ANTERIORES(F)*/
         /*CRITERIO-DENEGADO(I)*/ AND NF.SITUACAO = 'G' /*CRITERIO-DENEGADO(F)*/
         /*CRITERIO-CANCELADA(I)*/ AND NF.SITUACAO = 'C' /*CRITERIO-CANCELADA(F)*/
     ) X
 WHERE 1 = 1
 /*CRITERIO-FATURADO-02(I)*/ AND X.NOTAS_IMPRESSAS < X.NOTAS_FISCAIS /*CRITERIO-FATURADO-02(F)*/
 ORDER BY X.NUMERO_DOCUMENTO)SQL";

}  // namespace

// Builds the whole form in code. The base form's detail and print buttons are hidden and its
// locate button is given the new meaning of showing the notes elsewhere.
TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(ui::Component* owner)
    : TF_Consult_Form5(owner, QStringLiteral("F_DocumentosInconsistentes")) {
    SetCaption(QStringLiteral("Documentos Inconsistentes"));
    SetClientWidth(980);
    SetClientHeight(460);
    B_Localiza->SetCaption(QStringLiteral("Exibir Notas"));
    B_Localiza->SetHint(QStringLiteral("Exibir as notas inconsistentes na tela principal"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    ToolBar1->Arrange();

    // The unique_ptr members own the query and the data source; the public raw pointers are only
    // views of them for callers and must not be deleted.
    q_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_DocumentosInconsistentes"));
    Q_DocumentosInconsistentes = q_.get();
    // The text goes in with all its sections, and in that state it can match no row: NF.SITUACAO
    // would have to be 'A' and 'D' at once. The caller has to cut sections before opening.
    Q_DocumentosInconsistentes->SQL().SetText(QString::fromUtf8(kSql));
    ds_ = std::make_unique<data::DataSource>(Q_DocumentosInconsistentes, QStringLiteral("DS_DocumentosInconsistentes"));
    DS_DocumentosInconsistentes = ds_.get();

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    const Coluna colunas[] = {{"MODELO", "Mod", 40},          {"ESPECIE", "Esp", 50},
                              {"SERIE", "Série", 44},          {"NUMERO_DOCUMENTO", "Documento", 80},
                              {"SEQUENCIAL_ROMANEIO", "Romaneio", 70}, {"SITUACAO_NOTA", "Situação", 110},
                              {"MODO", "Modo", 130},           {"REENTREGA", "Reentrega", 70},
                              {"CODIGO_ENTIDADE_DEST", "Destinatário", 80}, {"NOME_DEST", "Razão Social", 220},
                              {"DATA_EMISSAO", "Emissão", 120}};
    // Columns are listed by hand, so helper fields of the query such as NOTAS_FISCAIS or
    // MENOR_DATA stay out of the grid. Captions are read as UTF-8 because they carry accents,
    // while field names are plain ASCII.
    for (const Coluna& c : colunas) {
        auto* col = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    cxGrid1DBTableView1->DataController.SetDataSource(DS_DocumentosInconsistentes);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
}

// Defined here and not in the header because the header only forward-declares data::Query and
// data::DataSource, and the unique_ptr members need the complete types to destroy them. Members go
// in reverse order, so the data source is released before the query it points to.
TF_DocumentosInconsistentes::~TF_DocumentosInconsistentes() = default;

void TF_DocumentosInconsistentes::B_LocalizaClick(ui::Component& sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    data::Query& q = *Q_DocumentosInconsistentes;
    // Key 99 is emptied first, otherwise the lists of an earlier click would stay in the
    // selection. The loop then passes the list number once per note, so a list with three notes is
    // passed three times.
    LimpaClausulaIn(99);
    for (q.First(); !q.Eof(); q.Next())
        InsereClausulaIn(99, q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    // The invoicing screen's lists only read the selection: committed at once.
    Data_Base().CommitAtOnce();
    // The loop leaves the cursor past the last row, and the dates below need a current row.
    q.First();
    // Without an open invoicing screen the selection is still stored and this form just closes.
    if (F_Faturamento) {
        F_Faturamento->cbPendentes->SetChecked(true);
        F_Faturamento->cbAptosFaturar->SetChecked(true);
        F_Faturamento->cbFaturados->SetChecked(true);
        F_Faturamento->cbAutorizados->SetChecked(true);
        F_Faturamento->SetExibindoNotasPaineis(1);
        F_Faturamento->B_Localiza->Click();
        // Set again after the click, so the value is 1 whatever the search did with it.
        F_Faturamento->SetExibindoNotasPaineis(1);
        // The dates are filled after the search has run, so they show the period of the lists and
        // did not take part in that search. Notes from lists dated the 3rd and the 5th give 3 to
        // 5, taken from the list's date and not from the note's issue date.
        F_Faturamento->DataInicial->SetDate(q.FieldByName(QStringLiteral("MENOR_DATA"))->AsDateTime().date());
        F_Faturamento->DataFinal->SetDate(q.FieldByName(QStringLiteral("MAIOR_DATA"))->AsDateTime().date());
    }
    Close();
}

/*
 * Lists the invoiced notes of the loading list chosen on the billing screen and decides which
 * actions each note allows. The constructor builds queries and controls, FormCreate adds the note
 * detail, and FormShow reads the configuration, opens the list through Ativa_Query and applies the
 * rules of the list as a whole. From then on a row change runs Q_Nota_FiscalAfterScroll, which
 * sets buttons from the current note; both methods write the same buttons, so the last to run
 * decides. Freight work starts from the selected rows, and the freight button's caption tells
 * which of two screens it opens.
 */
#include "sales/notes/invoiced/U_Nota_Faturada.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_GerarFrete.h"
#include "logistics/freight/U_Nota_Faturada_CTRC.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"

// Points at the current list and is null while there is none. CriaNotaFaturada and the destructor
// keep it, so that a list opened over another hands the place back when it goes.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {
// The receivable titles' rules read the current note of this list while it exists.
[[maybe_unused]] const bool registrado = [] {
    // The registration happens once, during static initialisation, but the function looks at the
    // pointer on each call. It therefore follows lists that are opened and closed later and
    // returns null between them.
    TelasNotaReceber().notaFaturada = []() -> data::Dataset* { return F_Nota_Faturada ? &F_Nota_Faturada->Q_Nota_Fiscal : nullptr; };
    TelasNotaReceber().detalheNotaFaturadaCriado = [] { return TF_Faturamento_Nota_Saida::CriadoDesdeCarga; };
    return true;
}();
}  // namespace

namespace {

// The notes of a loading list; the outer select lets the base form append its ordering.
const char* const SqlNotaFiscal =
    "SELECT * FROM (\n"
    "SELECT /*PRG#4492*/ NOTA_SAIDA.*,\n"
    "       PEDIDO.NUMERO_PEDIDO, NVL(PEDIDO.MERCADO, 'I') TIPO_MERCADO,\n"
    "       SUBSTR(VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 1, 20) CODIGO_NATUREZA_OPERACAO,\n"
    "       SUBSTR(VELDA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 1, 20) "
    "DESCRICAO_NATUREZA_OPERACAO,\n"
    "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CATEGORIA_PEDIDO.OPERACAO OPERACAO_PEDIDO,\n"
    "       CATEGORIA_PEDIDO.SERIE SERIE_CATEGORIA, CATEGORIA_PEDIDO.ESPECIE ESPECIE_CATEGORIA,\n"
    "       NVL(CATEGORIA_PEDIDO.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL,\n"
    "       TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       CLIENTE.RAZAO_SOCIAL, CLIENTE.NOME_FANTAZIA,\n"
    "       DECODE(NOTA_SAIDA.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', NULL) "
    "DESCRICAO_SITUACAO,\n"
    "       DECODE(ESPECIE_COBRANCA.TIPO, 'CO', 'Sim', 'Não') BOLETO,\n"
    "       DECODE(ESPECIE_COBRANCA.TIPO, 'CA', 'Sim', 'Não') DUPLICATA,\n"
    "       COUNT(*) OVER () LINHA,\n"
    "       MAX(NOTA_SAIDA.NOTA_SAIDA) OVER () MAIOR_NOTA,\n"
    "       FUNCIONARIO.ALTERAR_NOTA_SAIDA, PAIS.CODIGO_PAIS, VELDA.SO_NUMERO(EMPRESA.CGC) CNPJ,\n"
    "       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMPRESA.SIF,\n"
    "       (SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "         WHERE RT.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "           AND (RT.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA OR RT.SEQUENCIAL_NOTA_SAIDA IS NULL)) "
    "EXISTE_TITULO\n"
    "  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
    "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO\n"
    "    ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  JOIN VELDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  JOIN VELDA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n"
    "  LEFT JOIN VELDA_FIS.PAIS PAIS ON PAIS.ID_PAIS = EMPRESA.ID_PAIS\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
    "    ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELDA_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA\n"
    "    ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
    "  JOIN VELDA_RH.FUNCIONARIO FUNCIONARIO ON FUNCIONARIO.USERNAME = USER\n"
    " WHERE NOTA_SAIDA.SEQUENCIAL_ROMANEIO = :romaneio\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_ROMANEIO > 0\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0\n"
    "   AND NOTA_SAIDA.ORIGEM <> 'M'\n"
    " ORDER BY NOTA_SAIDA.NOTA_SAIDA\n"
    ") X\n";

// The note number NOTA_SAIDA is not among the columns set, so a change to it on the row is not
// stored. TRUNC removes the time from both dates, and the row is found by the key it was read
// with.
const char* const SqlModificaNota =
    "UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
    "  ESPECIE = :ESPECIE, SERIE = :SERIE, DATA_SAIDA = TRUNC(:DATA_SAIDA), DATA_EMISSAO = TRUNC(:DATA_EMISSAO),\n"
    "  TOTAL_PRODUTOS = :TOTAL_PRODUTOS, VALOR_TOTAL = :VALOR_TOTAL, QUANTIDADE_VOLUMES = :QUANTIDADE_VOLUMES,\n"
    "  ESPECIE_VOLUMES = :ESPECIE_VOLUMES, MARCA = :MARCA, SITUACAO = :SITUACAO,\n"
    "  SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, PESO_LIQUIDO = :PESO_LIQUIDO, PESO_BRUTO = :PESO_BRUTO,\n"
    "  CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,\n"
    "  TIPO_FRETE = :TIPO_FRETE, FRETE = :FRETE, OBSERVACOES = :OBSERVACOES,\n"
    "  SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACOES_CORPO = :OBSERVACOES_CORPO,\n"
    "  SELO_FISCAL = :SELO_FISCAL, SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "  ALIQUOTA_FRETE = :ALIQUOTA_FRETE, SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO,\n"
    "  SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO, SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA";

// Unlike the update, the insert writes the key and the note number. Columns that the list gets
// from its joins, such as RAZAO_SOCIAL, are in neither statement.
const char* const SqlInsereNota =
    "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,\n"
    "  ESPECIE, SERIE, DATA_SAIDA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES,\n"
    "  ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, PESO_LIQUIDO, PESO_BRUTO, CODIGO_CLIENTE,\n"
    "  SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, OBSERVACOES, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "  OBSERVACOES_CORPO, SELO_FISCAL, SEQUENCIAL_CONDICAO_PAGAMENTO, ALIQUOTA_FRETE, SELO_FISCAL_NUMERO,\n"
    "  SELO_FISCAL_DIGITO, SELO_FISCAL_SERIE)\n"
    "VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA, :ESPECIE, :SERIE,\n"
    "  TRUNC(:DATA_SAIDA), TRUNC(:DATA_EMISSAO), :TOTAL_PRODUTOS, :VALOR_TOTAL, :QUANTIDADE_VOLUMES,\n"
    "  :ESPECIE_VOLUMES, :MARCA, :SITUACAO, :SEQUENCIAL_ROMANEIO, :PESO_LIQUIDO, :PESO_BRUTO, :CODIGO_CLIENTE,\n"
    "  :SEQUENCIAL_TRANSPORTADORA, :TIPO_FRETE, :FRETE, :OBSERVACOES, :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "  :OBSERVACOES_CORPO, :SELO_FISCAL, :SEQUENCIAL_CONDICAO_PAGAMENTO, :ALIQUOTA_FRETE, :SELO_FISCAL_NUMERO,\n"
    "  :SELO_FISCAL_DIGITO, :SELO_FISCAL_SERIE)";

// Meant for columns the query is known to have: it goes through FieldByName, while places where a
// column may be absent use FindField and test the result.
QString Texto(const data::Dataset& q, const QString& campo) {
    return q.FieldByName(campo)->AsString();
}

double Numero(const data::Dataset& q, const QString& campo) {
    return q.FieldByName(campo)->AsFloat();
}

// The parameter is bound while the query is closed, since a new value takes effect only when the
// select runs again. It fits queries with a single numeric parameter; one with more would keep old
// values in the others.
void Reabre(data::Query& q, const QString& parametro, double valor) {
    q.Close();
    q.ParamByName(parametro)->SetAsFloat(valor);
    q.Open();
}

}  // namespace

TF_Nota_Faturada* CriaNotaFaturada(ui::Component* owner) {
    TF_Nota_Faturada* anterior = F_Nota_Faturada;
    auto* lista = new TF_Nota_Faturada(owner);
    lista->anterior_ = anterior;
    // The pointer moves to the new list before Create, so code run during creation already finds
    // this list and not the one beneath it. The earlier list is remembered first, for the
    // destructor.
    F_Nota_Faturada = lista;
    lista->Create();
    return lista;
}

TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Nota_Faturada")),
      Q_Nota_Fiscal(&Data_Base(), "Q_Nota_Fiscal"),
      Upd_Nota_Fiscal("Upd_Nota_Fiscal"),
      DS_Nota_Fiscal(&Q_Nota_Fiscal, QStringLiteral("DS_Nota_Fiscal")),
      Q_Total(&Data_Base(), "Q_Total"),
      DS_Total(&Q_Total, QStringLiteral("DS_Total")),
      Q_Peso_Romaneio(&Data_Base(), "Q_Peso_Romaneio"),
      DS_Peso_Romaneio(&Q_Peso_Romaneio, QStringLiteral("DS_Peso_Romaneio")),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_VerificaZizevidi(&Data_Base(), "Q_VerificaZizevidi"),
      Q_VerificaDistribuicao(&Data_Base(), "Q_VerificaDistribuicao"),
      Q_Distribuido(&Data_Base(), "Q_Distribuido"),
      Q_VerificaBExcluir(&Data_Base(), "Q_VerificaBExcluir"),
      Q_Romaneio(&Data_Base(), "Q_Romaneio"),
      Q_VerificaFreteCTRC(&Data_Base(), "Q_VerificaFreteCTRC"),
      Q_ConferePedido(&Data_Base(), "Q_ConferePedido"),
      Q_ConfereTitulo(&Data_Base(), "Q_ConfereTitulo"),
      Q_Atualiza_Nota(&Data_Base(), "Q_Atualiza_Nota"),
      Q_Atualiza_NotaC(&Data_Base(), "Q_Atualiza_NotaC"),
      Q_Atualiza_Titulo(&Data_Base(), "Q_Atualiza_Titulo"),
      Q_Doc(&Data_Base(), "Q_Doc"),
      Q_Tit(&Data_Base(), "Q_Tit"),
      Q_Item(&Data_Base(), "Q_Item"),
      ppReport_Doc(QStringLiteral("ppReport_Doc")),
      Q_Imprime_Nota(&Data_Base(), "Q_Imprime_Nota"),
      Q_Item_Nota(&Data_Base(), "Q_Item_Nota"),
      Q_Item_Nota_Frig(&Data_Base(), "Q_Item_Nota_Frig"),
      Q_Item_Nota_Geral(&Data_Base(), "Q_Item_Nota_Geral"),
      Q_Item_Nota_Fenwal(&Data_Base(), "Q_Item_Nota_Fenwal"),
      Q_Item_Nota_MetodoC(&Data_Base(), "Q_Item_Nota_MetodoC"),
      Q_Item_Nota_Lorvane(&Data_Base(), "Q_Item_Nota_Lorvane"),
      Q_Item_Pedido(&Data_Base(), "Q_Item_Pedido"),
      Q_Obs_Silvatro(&Data_Base(), "Q_Obs_Silvatro"),
      Q_Fatura(&Data_Base(), "Q_Fatura"),
      Q_TituloNota(&Data_Base(), "Q_TituloNota"),
      Q_Observacao(&Data_Base(), "Q_Observacao"),
      Q_Observacao_MetodoC(&Data_Base(), "Q_Observacao_MetodoC"),
      Q_ObservacaoZizevidi(&Data_Base(), "Q_ObservacaoZizevidi"),
      Q_Frete(&Data_Base(), "Q_Frete"),
      Q_PesoNota(&Data_Base(), "Q_PesoNota"),
      Q_Resumo(&Data_Base(), "Q_Resumo"),
      Q_VerificaPauta(&Data_Base(), "Q_VerificaPauta"),
      Q_VerificaReducao(&Data_Base(), "Q_VerificaReducao"),
      Q_Nota_Farinha(&Data_Base(), "Q_Nota_Farinha"),
      Q_PesquisaEmpresa(&Data_Base(), "Q_PesquisaEmpresa"),
      Q_Impressao_Duplicata(&Data_Base(), "Q_Impressao_Duplicata"),
      Q_Impressao_Duplicata_MetodoC(&Data_Base(), "Q_Impressao_Duplicata_MetodoC"),
      Q_Duplicata_Zizevidi(&Data_Base(), "Q_Duplicata_Zizevidi"),
      Q_DuplicataSemTitulo(&Data_Base(), "Q_DuplicataSemTitulo"),
      Q_Impressao_Duplicata_Silvatro(&Data_Base(), "Q_Impressao_Duplicata_Silvatro"),
      Q_Titulo_Observacao(&Data_Base(), "Q_Titulo_Observacao") {
    // The setup methods run after all queries have been constructed, because they fill in the SQL
    // text and hand out pointers to these members.
    SetCaption(QStringLiteral("Notas Faturadas"));
    SetClientWidth(980);
    SetClientHeight(520);
    CriaDatasets();
    CriaInterfaceImpressao();
    CriaDocumentoSemValidade();
    CriaControles();
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    // Restores the previous list only if this one is still the current one. With A opened and then
    // B, destroying B brings A back, while destroying A first leaves B in place.
    if (F_Nota_Faturada == this) F_Nota_Faturada = anterior_;
}

void TF_Nota_Faturada::CriaDatasets() {
    // The select needs a FUNCIONARIO row whose USERNAME is the database user; without one the join
    // leaves the list empty. Each row also carries the number of rows in LINHA and the highest
    // note number in MAIOR_NOTA, which MostraTotais and the undo rule read.
    Q_Nota_Fiscal.SQL().SetText(QString::fromUtf8(SqlNotaFiscal));
    // Edits in the grid stay in the cache until updates are applied; the three statements below
    // write NOTA_SAIDA alone, although the list is a join.
    Q_Nota_Fiscal.SetCachedUpdates(true);
    Upd_Nota_Fiscal.ModifySQL().SetText(QString::fromUtf8(SqlModificaNota));
    Upd_Nota_Fiscal.InsertSQL().SetText(QString::fromUtf8(SqlInsereNota));
    Upd_Nota_Fiscal.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    Q_Nota_Fiscal.SetUpdateObject(&Upd_Nota_Fiscal);
    Q_Nota_Fiscal.AfterScroll = [this](data::Dataset& d) { Q_Nota_FiscalAfterScroll(d); };
    Q_Nota_Fiscal.BeforeInsert = [this](data::Dataset& d) { Q_Nota_FiscalBeforeInsert(d); };
    Q_Nota_Fiscal.AfterInsert = [this](data::Dataset& d) { Q_Nota_FiscalAfterInsert(d); };
    Q_Nota_Fiscal.BeforePost = [this](data::Dataset& d) { Q_Nota_FiscalBeforePost(d); };
    Q_Nota_Fiscal.AfterPost = [this](data::Dataset& d) { Q_Nota_FiscalAfterPost(d); };
    Q_Nota_Fiscal.BeforeDelete = [this](data::Dataset& d) { Q_Nota_FiscalBeforeDelete(d); };
    Q_Nota_Fiscal.AfterDelete = [this](data::Dataset& d) { Q_Nota_FiscalAfterDelete(d); };
    // The columns are looked up with FindField, so one missing from the select is passed over
    // instead of failing the opening.
    Q_Nota_Fiscal.AfterOpen = [](data::Dataset& d) {
        for (const char* campo :
             {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS"})
            if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };

    // Cancelled and denied notes do not count in the total. NVL is needed for notes with no
    // situation: NULL NOT IN ('C', 'R') is not true in SQL, and they would drop out of the sum.
    Q_Total.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(VALOR_TOTAL), 0) VALOR_TOTAL FROM VELDA_MAT.NOTA_SAIDA\n"
        " WHERE SEQUENCIAL_ROMANEIO = :romaneio AND ORIGEM <> 'M' AND NVL(SITUACAO, ' ') NOT IN ('C', 'R')"));
    // The weight is added up from the notes' items and not from PESO_LIQUIDO of the notes, again
    // leaving out cancelled and denied ones.
    Q_Peso_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(I.PESO), 0) PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_MAT.NOTA_SAIDA N\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
        "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')"));
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA,\n"
        "       DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, FORNECEDOR_FRETE, TRAVAR_FAT_VALOR_DIVERGENTE\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // Counts the orders of the loading list whose representative has commission type 3; FormShow
    // uses a count above 0 to choose the duplicate's SQL.
    Q_VerificaZizevidi.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.PEDIDO P, VELDA_FIN.REPRESENTANTE R\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "   AND R.ID_TIPO_COMISSAO = 3"));
    Q_VerificaDistribuicao.SQL().SetText(
        QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.ROMANEIO\n"
                       " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND DISTRIBUIR = 'C'"));
    // Counts batches marked as distributed that are already tied to an outgoing item. Zero means
    // that nothing has been distributed into notes yet, which FormShow and the row change read as
    // a reason to allow adding.
    Q_Distribuido.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.ITEM_PEDIDO_LOTE L, VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PEDIDO P\n"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "   AND P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND L.DISTRIBUIDO = 1\n"
        "   AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL"));
    // Finds cancelled or denied notes of the same order. One such note is enough to keep b_excluir
    // disabled for the order's other notes.
    Q_VerificaBExcluir.SQL().SetText(
        QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA\n"
                       " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO IN ('C', 'R')"));
    // Returns a row when the carrier of the loading list is itself a registered company of the
    // "TRAN" line. The two tax numbers are compared through SO_NUMERO, so both sides go through
    // the same conversion.
    Q_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO R, VELDA_VEN.TRANSPORTADORA T, VELDA_FIS.EMPRESA E\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
        "   AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "   AND VELDA.SO_NUMERO(E.CGC) = VELDA.SO_NUMERO(T.CGC) AND E.RAMO_ATIVIDADE = 'TRAN'"));
    // A row means that some valid note of the loading list has no freight bill yet; an empty
    // result means they all have one. AtualizaBotaoFrete turns this into the button's caption.
    Q_VerificaFreteCTRC.SQL().SetText(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.FRETE_CTRC F\n"
        "                    WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
        // Reopened on every row change and read only for whether a note is left: the first one found
        // answers, so a long list is not read whole per scroll.
        "   AND ROWNUM = 1"));
    // This query and the next return their amounts under the same name, VALOR_1: here one row per
    // note of the order, there a single sum of the titles tied to it.
    Q_ConferePedido.SQL().SetText(
        QStringLiteral("SELECT VALOR_TOTAL VALOR_1 FROM VELDA_MAT.NOTA_SAIDA\n"
                       " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido ORDER BY SEQUENCIAL_NOTA_SAIDA"));
    Q_ConfereTitulo.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(T.VALOR), 0) VALOR_1 FROM VELDA_FIN.TITULO_RECEBER T, "
        "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = "
        ":sequencial_pedido"));
}

void TF_Nota_Faturada::CriaControles() {
    // Only Exit stays of the base bar.
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) {
        // The base buttons are disabled as well as hidden, and their menu items likewise below, so
        // that they cannot be used in place of this screen's own buttons.
        b->SetVisible(false);
        b->SetEnabled(false);
    }
    for (ui::MenuItem* m : {Novo1, Altera1, Exclui1, Filtro1, Imprime1}) {
        m->SetVisible(false);
        m->SetEnabled(false);
    }
    auto barra = [this](const QString& nome, const QString& caption, const QString& hint = QString()) {
        auto* b = CriaBotaoBarra(this, ToolBar1, nome, caption, hint);
        return b;
    };
    B_Desfazer = barra(QStringLiteral("B_Desfazer"), QStringLiteral("&Desfazer"),
                       QStringLiteral("Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado."));
    b_imprime_nota = barra(QStringLiteral("b_imprime_nota"), QStringLiteral("&Nota Fiscal"));
    b_imprime_boleto = barra(QStringLiteral("b_imprime_boleto"), QStringLiteral("&Boleto"));
    b_imprime_duplicata = barra(QStringLiteral("b_imprime_duplicata"), QStringLiteral("&Duplicata"));
    b_Selecionar = barra(QStringLiteral("b_Selecionar"), QStringLiteral("Selecionar &Todos"));
    b_volumes = barra(QStringLiteral("b_volumes"), QStringLiteral("&Alterar Volumes"));
    b_Exportacao_Frete = barra(QStringLiteral("b_Exportacao_Frete"), QStringLiteral("Gerar CTRC"));
    SpeedButton2 = barra(QStringLiteral("SpeedButton2"), QStringLiteral("Alterar Obs"));
    SpeedButton1 = barra(QStringLiteral("SpeedButton1"), QStringLiteral("Liberar Notas"));
    b_ordem_entrega = barra(QStringLiteral("b_ordem_entrega"), QStringLiteral("&Ordem Entrega"));
    b_Cancelar = barra(QStringLiteral("b_Cancelar"), QStringLiteral("&Cancela"));
    // Eleven buttons beside "Sair": in our font the bar holds them only at their captions' widths.
    ToolBar1->Arrange();

    Panel_Botoes = new ui::Panel(this, QStringLiteral("Panel_Botoes"), this);
    Panel_Botoes->SetAlign(ui::alRight);
    Panel_Botoes->SetWidth(110);
    auto lateral = [this](const QString& nome, const QString& caption, int top) {
        auto* b = new ui::SpeedButton(this, nome, Panel_Botoes);
        b->SetCaption(caption);
        b->SetBounds(4, top, 102, 28);
        return b;
    };
    b_Adiciona = lateral(QStringLiteral("b_Adiciona"), QStringLiteral("&Adiciona"), 31);
    b_modifica = lateral(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), 61);
    b_excluir = lateral(QStringLiteral("b_excluir"), QStringLiteral("&Exclui"), 91);
    // The top of 120 assumes the three buttons above are shown. FormShow and the row change move
    // it up to 31, the place of b_Adiciona, when that one is hidden.
    b_receituario = lateral(QStringLiteral("b_receituario"), QStringLiteral("&Receituário"), 120);

    Panel_Totais = new ui::Panel(this, QStringLiteral("Panel_Totais"), this);
    Panel_Totais->SetAlign(ui::alBottom);
    Panel_Totais->SetHeight(30);
    auto rotulo = [this](const QString& nome, const QString& caption, int left, int width) {
        auto* l = new ui::Label(this, nome, Panel_Totais);
        l->SetCaption(caption);
        l->SetBounds(left, 8, width, 16);
        return l;
    };
    Label_Quantidade = rotulo(QStringLiteral("Label_Quantidade"), QStringLiteral("Quantidade"), 8, 70);
    L_Quantidade = rotulo(QStringLiteral("L_Quantidade"), QString(), 80, 60);
    Label_Total = rotulo(QStringLiteral("Label_Total"), QStringLiteral("Valor Total"), 150, 70);
    L_Total = rotulo(QStringLiteral("L_Total"), QString(), 222, 110);
    Label_Peso = rotulo(QStringLiteral("Label_Peso"), QStringLiteral("Peso Total"), 340, 70);
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), Panel_Totais);
    DBText1->SetBounds(412, 8, 110, 16);
    // The weight follows Q_Peso_Romaneio by itself through the data source. The quantity and total
    // labels beside it are plain captions that MostraTotais has to set.
    DBText1->SetDataSource(&DS_Peso_Romaneio);
    DBText1->SetDataField(QStringLiteral("PESO"));

    Panel_Legenda = new ui::Panel(this, QStringLiteral("Panel_Legenda"), Panel_Totais);
    Panel_Legenda->SetBounds(560, 2, 400, 26);
    // The labels are placed 95 apart, at 4, 99, 194 and 289, and the last ends at 379 inside the
    // panel's 400. The colours repeat those of DBGrid1DrawColumnCell and must be changed together
    // with them.
    int esquerda = 4;
    for (const auto& [texto, cor] : {std::pair{QStringLiteral("Gerada"), ui::clGreen},
                                     std::pair{QStringLiteral("Impressa"), ui::clBlack},
                                     std::pair{QStringLiteral("Cancelada"), ui::clGray},
                                     std::pair{QStringLiteral("Denegada"), ui::TColor(10853917)}}) {
        auto* l = new ui::Label(this, QStringLiteral("Legenda") + texto, Panel_Legenda);
        l->SetCaption(texto);
        l->SetFontColor(cor);
        l->SetBounds(esquerda, 5, 90, 16);
        esquerda += 95;
    }

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Nota_Fiscal);
    // Several rows can be marked at once; NotasSelecionadas and the freight button work on these
    // marks and not on the current row.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect);
    // The order of the entries matters: FormShow addresses columns by position, with 4 as
    // RAZAO_SOCIAL, 5 as NOME_FANTAZIA and 10 as SELO_FISCAL_NUMERO. A column inserted before
    // these shifts what gets hidden or shown.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    };
    for (const Coluna& c : {Coluna{"NUMERO_PEDIDO", "Pedido", 60, false},
                            Coluna{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 60, true},
                            Coluna{"NOTA_SAIDA", "Nota Fiscal", 70, false},
                            Coluna{"CODIGO_CLIENTE", "Cliente", 60, false},
                            Coluna{"RAZAO_SOCIAL", "Razão Social", 225, false},
                            Coluna{"NOME_FANTAZIA", "Fantasia", 0, false},
                            Coluna{"VALOR_TOTAL", "Valor", 90, false},
                            Coluna{"DESCRICAO_SITUACAO", "Situação", 70, false},
                            Coluna{"BOLETO", "Boleto", 45, false},
                            Coluna{"DUPLICATA", "Duplicata", 55, false},
                            Coluna{"SELO_FISCAL_NUMERO", "Selo Fiscal", 70, true},
                            Coluna{"SELO_FISCAL_DIGITO", "Díg.", 30, true},
                            Coluna{"SELO_FISCAL_SERIE", "Serie", 40, true},
                            Coluna{"DATA_EMISSAO", "Emissão", 75, true},
                            Coluna{"DATA_SAIDA", "Saída", 75, true}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromUtf8(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        // A column marked editable can be typed in only while the grid as a whole allows it; the
        // row change sets the grid's own read-only state.
        col->ReadOnly = !c.editavel;
    }
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    // A double click stands for the change button and obeys the same conditions, so a printed or
    // cancelled note does not open this way.
    DBGrid1->OnDblClick = [this](ui::Component&) {
        if (b_modifica->Enabled() && b_modifica->Visible()) b_modifica->Click();
    };
    // The base class works on the grid it finds in Grid, so this must be set before the form is
    // shown.
    Grid = DBGrid1;

    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));

    // The pop-up twins click their button only while it is enabled (add, change and delete only while
    // it is also visible).
    auto gemeo = [this](const QString& nome, const QString& caption, const QString& atalho, ui::SpeedButton* b,
                        bool exigeVisivel) {
        // The button pointer is captured by value, because the parameters of gemeo are gone by the
        // time the menu item is clicked. The button has to exist when its twin is made, which is
        // why this comes after the toolbar and side panel.
        return PopupMenu1->AddItem(nome, caption, atalho, [b, exigeVisivel](ui::Component&) {
            if (b->Enabled() && (!exigeVisivel || b->Visible())) b->Click();
        });
    };
    NotaFiscal1 = gemeo(QStringLiteral("NotaFiscal1"), QStringLiteral("&Nota Fiscal"), QStringLiteral("Alt+N"),
                        b_imprime_nota, false);
    Boleto1 = gemeo(QStringLiteral("Boleto1"), QStringLiteral("&Boleto"), QStringLiteral("Alt+B"), b_imprime_boleto,
                    false);
    Duplicata1 = gemeo(QStringLiteral("Duplicata1"), QStringLiteral("&Duplicata"), QStringLiteral("Alt+D"),
                       b_imprime_duplicata, false);
    SelecionarTodos1 = gemeo(QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar &Todos"),
                             QStringLiteral("Alt+T"), b_Selecionar, false);
    Cancela1 =
        gemeo(QStringLiteral("Cancela1"), QStringLiteral("&Cancela"), QStringLiteral("Alt+C"), b_Cancelar, false);
    Adiciona1 =
        gemeo(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"), b_Adiciona, true);
    Modifica1 =
        gemeo(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Enter"), b_modifica, true);
    // Named Exclui2 because Exclui1 is the base menu's own delete item, hidden above.
    Exclui2 =
        gemeo(QStringLiteral("Exclui2"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"), b_excluir, true);
    Legenda1 = PopupMenu1->AddItem(QStringLiteral("Legenda1"), QStringLiteral("&Legenda"), QStringLiteral("Alt+L"));

    B_Desfazer->OnClick = [this](ui::Component& s) { B_DesfazerClick(s); };
    b_imprime_nota->OnClick = [this](ui::Component& s) { b_imprime_notaClick(s); };
    b_imprime_boleto->OnClick = [this](ui::Component& s) { b_imprime_boletoClick(s); };
    b_imprime_duplicata->OnClick = [this](ui::Component& s) { b_imprime_duplicataClick(s); };
    b_Selecionar->OnClick = [this](ui::Component& s) { b_SelecionarClick(s); };
    b_volumes->OnClick = [this](ui::Component& s) { b_volumesClick(s); };
    b_Exportacao_Frete->OnClick = [this](ui::Component& s) { b_Exportacao_FreteClick(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    b_ordem_entrega->OnClick = [this](ui::Component& s) { b_ordem_entregaClick(s); };
    b_Cancelar->OnClick = [this](ui::Component& s) { b_CancelarClick(s); };
    b_Adiciona->OnClick = [this](ui::Component& s) { b_AdicionaClick(s); };
    b_modifica->OnClick = [this](ui::Component& s) { b_modificaClick(s); };
    b_excluir->OnClick = [this](ui::Component& s) { b_excluirClick(s); };
    b_receituario->OnClick = [this](ui::Component& s) { b_receituarioClick(s); };
}

// ---- Creation and showing -----------------------------------------------------------------------------

void TF_Nota_Faturada::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    MainTable = &Q_Nota_Fiscal;
    // Keeps the print query's text as it stands after construction, so that a later change to the
    // query does not lose the starting text.
    sql_impressao = Q_Imprime_Nota.SQL().Text();
    // The detail is created along with the list and held in a global, so creating another list
    // points F_Faturamento_Nota_Saida at that list's detail.
    F_Faturamento_Nota_Saida = new TF_Faturamento_Nota_Saida(this);
    F_Faturamento_Nota_Saida->Create();
}

void TF_Nota_Faturada::FormDestroy(ui::Component& sender) {
    TF_EntryGrid2::FormDestroy(sender);
    // The output file F is closed after the base class has finished its own cleanup.
    F.CloseFile();
}

double TF_Nota_Faturada::RomaneioSelecionado() const {
    // Returns 0 when the billing screen is absent or its list is closed or empty. The note select
    // asks for SEQUENCIAL_ROMANEIO > 0, so 0 opens an empty list.
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty()) return 0;
    return Numero(*F_Faturamento->Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO"));
}

double TF_Nota_Faturada::EmpresaDoRomaneio() const {
    // Without a selected loading list the session's company stands in, where RomaneioSelecionado
    // would give 0.
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty())
        return EmpresaAtual();
    return Numero(*F_Faturamento->Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"));
}

bool TF_Nota_Faturada::ListaZizevidiOuDistribuida() const {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty()) return false;
    // Either mark is enough: a ZIZEVIDI value above 0 or DISTRIBUIR equal to "C". With no loading
    // list at hand the answer is false.
    return Numero(*F_Faturamento->Q_Romaneio, QStringLiteral("ZIZEVIDI")) > 0 ||
           Texto(*F_Faturamento->Q_Romaneio, QStringLiteral("DISTRIBUIR")) == QLatin1String("C");
}

bool TF_Nota_Faturada::EmpresaFrigOuSoap(double empresa) const {
    // Company codes travel as double, the way fields are read here, and are cut to int for the
    // lookup.
    const QString ramo = RamoAtividadeEmpresa(int(empresa));
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

void TF_Nota_Faturada::MostraTotais() {
    // LINHA holds the size of the whole list on every row, so the current row will do. An empty
    // list has no row to read it from, hence the fixed "0".
    L_Quantidade->SetCaption(Q_Nota_Fiscal.IsEmpty() ? QStringLiteral("0")
                                                     : Q_Nota_Fiscal.FieldByName(QStringLiteral("LINHA"))->AsString());
    // Q_Total is an aggregate with NVL and returns one row even for an empty loading list, so no
    // check for emptiness is needed. It must be open, which Ativa_Query sees to.
    L_Total->SetCaption(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), Numero(Q_Total, QStringLiteral("VALOR_TOTAL"))));
}

void TF_Nota_Faturada::FormShow(ui::Component& sender) {
    TF_EntryGrid2::FormShow(sender);
    const double romaneio = RomaneioSelecionado();
    // Here the company comes from the billing screen and selects the parameters row. The
    // business-line rules further down use the company of the first note instead.
    const double empresaFaturamento =
        F_Faturamento ? F_Faturamento->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() : EmpresaAtual();

    // 1. Electronic-note switches of the session's company and the configuration switches.
    {
        auto Q = std::make_unique<data::Query>(&Data_Base(), "Q_ParametrosNFe");
        Q->SQL().SetText(QStringLiteral(
            "SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM VELDA_VEN.PARAMETROS "
            "WHERE CODIGO_EMPRESA = :empresa"));
        // The electronic-note switches are read for the session's company, not for
        // empresaFaturamento. They serve the "Liberar Notas" button below.
        Q->ParamByName(QStringLiteral("empresa"))->SetAsInteger(EmpresaAtual());
        Q->Open();
        utiliza_nfe = Q->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
        tipo_ambiente = Q->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
        tipo_emissor = Q->FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    }
    novo_registro = 0;
    controla_formulario = LeConfiguracao(QStringLiteral("controla_formulario")).toDouble();
    forma_faturamento = LeConfiguracao(QStringLiteral("forma_faturamento")).toString();

    // 2.
    SetCaption(QStringLiteral("Notas Faturadas  -  Romaneio: ") + rtl::FloatToStr(romaneio));

    // 3.
    Reabre(Q_Parametros, QStringLiteral("codigo_empresa"), empresaFaturamento);
    // Q_Parametros is opened before the list on purpose: opening the list runs the row change,
    // which reads UTILIZA_SELO_FISCAL and treats a closed query as no fiscal seal.
    const bool seloFiscal = Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1;
    if (!seloFiscal) {
        // A width of 0 takes the seal number column out of sight without removing it, so the
        // positions of the other columns hold.
        DBGrid1->Columns[10]->Width = 0;
    } else {
        DBGrid1->Columns[10]->Width = 70;
        // On the first showing the list is not open yet and the field may not be found; the row
        // change sets the same mask again once there are rows.
        if (data::Field* f = Q_Nota_Fiscal.FindField(QStringLiteral("SELO_FISCAL_NUMERO")))
            f->SetEditMask(QStringLiteral("0000000 0"));
    }

    // 4. and 5.
    B_Desfazer->SetVisible(forma_faturamento == QLatin1String("P"));
    // Adding, changing and deleting by hand are offered only when faturamento_manual is 1. Hiding
    // the buttons also silences their menu twins, which require a visible button.
    const bool manual = LeConfiguracao(QStringLiteral("faturamento_manual")).toDouble() == 1;
    for (ui::SpeedButton* b : {b_Adiciona, b_modifica, b_excluir}) b->SetVisible(manual);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui2}) m->SetVisible(manual);

    // 6.
    L_Quantidade->SetCaption(QString());
    L_Total->SetCaption(QString());
    // Opening the list comes before the rules below because they look at its first note.
    Ativa_Query(romaneio);
    MostraTotais();
    Q_Nota_Fiscal.First();

    // 7. The first note's company decides the business-line rules of the whole list.
    const double primeiraEmpresa = Q_Nota_Fiscal.IsEmpty() ? 0 : Numero(Q_Nota_Fiscal, QStringLiteral("CODIGO_EMPRESA"));
    const QString ramo = RamoAtividadeEmpresa(int(primeiraEmpresa));
    if (ramo == QLatin1String("OUTR")) {
        b_volumes->SetVisible(true);
        b_volumes->SetWidth(102);
    } else {
        b_volumes->SetVisible(false);
        b_volumes->SetWidth(1);
    }

    // 8.
    Reabre(Q_Romaneio, QStringLiteral("sequencial_romaneio"), romaneio);
    // Freight is offered by configuration or because the carrier is one of the registered
    // transport companies. The width of 1 in the other case keeps the hidden button from holding
    // space.
    if (LeConfiguracao(QStringLiteral("EXPORTACAO_FRETE")).toDouble() == 1 || !Q_Romaneio.IsEmpty()) {
        b_Exportacao_Frete->SetVisible(true);
        b_Exportacao_Frete->SetWidth(75);
        AtualizaBotaoFrete();
    } else {
        b_Exportacao_Frete->SetVisible(false);
        b_Exportacao_Frete->SetWidth(1);
    }

    // 9.
    Reabre(Q_VerificaZizevidi, QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
    Reabre(Q_VerificaDistribuicao, QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);

    // 10.
    Q_Distribuido.Close();
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) {
        // Outside the "FRIG" and "SOAP" lines the customer is shown by RAZAO_SOCIAL, and by
        // NOME_FANTAZIA inside them. The two columns trade widths, so one of them is at 0.
        DBGrid1->Columns[4]->Width = 225;
        DBGrid1->Columns[5]->Width = 0;
        SpeedButton1->SetVisible(false);
        sql_impressao_duplicata = Q_Impressao_Duplicata.SQL().Text();
    } else {
        if (F_Faturamento && F_Faturamento->distribuido) b_Adiciona->SetEnabled(false);
        DBGrid1->Columns[4]->Width = 0;
        // With the seal column shown the name is narrowed from 225 to 192 to make room for it.
        DBGrid1->Columns[5]->Width = seloFiscal ? 192 : 225;
        // Releasing notes needs controla_formulario at 1, and it is withdrawn when electronic
        // notes are in use with both environment and issuer type at 1. If one of these three
        // differs, the button stays.
        SpeedButton1->SetVisible(controla_formulario == 1 && !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
        if (!ListaZizevidiOuDistribuida()) {
            // The duplicate's SQL is chosen in steps: this text is the default for an unmarked
            // loading list, and it is replaced when the list's orders include a representative of
            // commission type 3.
            sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL().Text();
            if (!Q_Nota_Fiscal.IsEmpty()) {
                Reabre(Q_VerificaZizevidi, QStringLiteral("SEQUENCIAL_ROMANEIO"),
                       Numero(Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_ROMANEIO")));
                if (Numero(Q_VerificaZizevidi, QStringLiteral("QUANTIDADE")) > 0)
                    sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL().Text();
            }
        } else {
            sql_impressao_duplicata = Q_Duplicata_Zizevidi.SQL().Text();
            Reabre(Q_Distribuido, QStringLiteral("sequencial_romaneio"), romaneio);
            // With nothing distributed yet, adding and deleting depend on the employee's
            // ALTERAR_NOTA_SAIDA, which comes with each note; an empty list therefore disables
            // both.
            if (Numero(Q_Distribuido, QStringLiteral("QUANTIDADE")) == 0) {
                const bool altera = !Q_Nota_Fiscal.IsEmpty() &&
                                    Q_Nota_Fiscal.FieldByName(QStringLiteral("ALTERAR_NOTA_SAIDA"))->AsInteger() == 1;
                b_Adiciona->SetEnabled(altera);
                b_excluir->SetEnabled(altera);
            } else if (F_Gera_Nota_Saida) {
                b_excluir->SetEnabled(true);
            }
        }
    }

    // 11.
    CalculaPeso();

    // 12.
    {
        auto Q = std::make_unique<data::Query>(&Data_Base(), "Q_Funcionario");
        Q->SQL().SetText(QStringLiteral(
            "SELECT CANCELAR_PEDIDO FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
        Q->Open();
        // Stays false when the user has no employee row. The row change reads this member, so its
        // value holds until the next showing.
        Permite_Cancelar = !Q->IsEmpty() && Q->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1;
    }
    const QString situacao = Q_Nota_Fiscal.IsEmpty() ? QString() : Texto(Q_Nota_Fiscal, QStringLiteral("SITUACAO"));
    // Decided again here because opening the list already ran the row change, before
    // Permite_Cancelar had been read for this showing.
    b_Cancelar->SetEnabled(situacao == QLatin1String("I") && Permite_Cancelar);

    // 13. Agricultural companies.
    const double empresaAtual = Q_Nota_Fiscal.IsEmpty() ? 0 : Numero(Q_Nota_Fiscal, QStringLiteral("CODIGO_EMPRESA"));
    if (RamoAtividadeEmpresa(int(empresaAtual)) == QLatin1String("AGRI")) {
        b_ordem_entrega->SetVisible(true);
        b_receituario->SetVisible(situacao == QLatin1String("I") &&
                                  Texto(Q_Nota_Fiscal, QStringLiteral("OPERACAO_PEDIDO")) != QLatin1String("R"));
        // When b_Adiciona is hidden the side panel is empty above, so the button takes the first
        // place at 31 instead of 120.
        b_receituario->SetTop(b_Adiciona->Visible() ? 120 : 31);
    } else {
        b_ordem_entrega->SetVisible(false);
        b_receituario->SetVisible(false);
    }
    // The menu twin copies the button's final state, so this comes after the last change to
    // b_Cancelar.
    Cancela1->SetEnabled(b_Cancelar->Enabled());
    // The bar closes up over the buttons the list's rules hid.
    ToolBar1->Arrange();
}

// ---- Public methods -----------------------------------------------------------------------------------

void TF_Nota_Faturada::Ativa_Query(double Sequencial_Romaneio) {
    // The key of the current note is kept across the reopening, so a refresh does not lose the
    // user's place.
    const QVariant atual = Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty()
                               ? Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value()
                               : QVariant();
    Q_Nota_Fiscal.Close();
    Q_Nota_Fiscal.ParamByName(QStringLiteral("romaneio"))->SetAsFloat(Sequencial_Romaneio);
    Q_Nota_Fiscal.Open();
    // Falls back to the first note when there was none before or when the old one is no longer in
    // the list, for example after changing to another loading list.
    if (!atual.isValid() || !Q_Nota_Fiscal.Locate(QStringLiteral("sequencial_nota_saida"), atual))
        Q_Nota_Fiscal.First();
    // The sum is read again with the list, but the captions are not touched; the caller runs
    // MostraTotais to show the new values.
    Reabre(Q_Total, QStringLiteral("romaneio"), Sequencial_Romaneio);
}

void TF_Nota_Faturada::CalculaPeso() {
    // The weight query is reopened on its own, as Ativa_Query does not refresh it. Without a
    // selected loading list the key is 0.
    Reabre(Q_Peso_Romaneio, QStringLiteral("sequencial_romaneio"), RomaneioSelecionado());
}

QString TF_Nota_Faturada::RetRec(const QString& Rec, int QUANT) const {
    // Fills on the left with blanks: "12" at width 5 becomes three blanks and "12". A text already
    // as long as the width comes back whole, so it can overrun its column.
    return Rec.size() >= QUANT ? Rec : QString(QUANT - Rec.size(), QLatin1Char(' ')) + Rec;
}

QString TF_Nota_Faturada::RetZero(const QString& ZEROS, int QUANT) const {
    // Fills on the left with zeros: "45" at width 6 becomes "000045". Longer text is not cut, so
    // no digit is lost.
    return ZEROS.size() >= QUANT ? ZEROS : QString(QUANT - ZEROS.size(), QLatin1Char('0')) + ZEROS;
}

QString TF_Nota_Faturada::RetSpace(const QString& Space, int QUANT) const {
    if (QUANT <= 0) return QString();
    // Fills on the right and also cuts, unlike the two above: "AB" at width 4 gains two blanks,
    // and "ABCDE" at width 3 becomes "ABC". The result is exactly QUANT characters long, and empty
    // for zero or less.
    return (Space + QString(QUANT, QLatin1Char(' '))).left(QUANT);
}

void TF_Nota_Faturada::pula_linha() {
    // The number of blank lines is taken from the member num, which must be set before the call;
    // zero or a negative number writes none. F must be open for writing.
    for (int i = 0; i < num; ++i) F.Writeln();
}

// ---- Row change and drawing ---------------------------------------------------------------------------

void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(data::Dataset&) {
    // With no row there is no situation to judge, so printing is switched off and the remaining
    // buttons keep the state they had.
    if (Q_Nota_Fiscal.IsEmpty()) {
        b_imprime_nota->SetEnabled(false);
        return;
    }
    const QString situacao = Texto(Q_Nota_Fiscal, QStringLiteral("SITUACAO"));
    const QString descricao = Texto(Q_Nota_Fiscal, QStringLiteral("DESCRICAO_SITUACAO"));
    const bool altera = Q_Nota_Fiscal.FieldByName(QStringLiteral("ALTERAR_NOTA_SAIDA"))->AsInteger() == 1;
    // The row change can run before FormShow has opened Q_Parametros; a closed query then counts
    // as no fiscal seal.
    const bool seloFiscal =
        Q_Parametros.Active() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1;

    // 1. - 3.
    SpeedButton2->SetEnabled(situacao == QLatin1String("G"));
    // The seal decides whether the grid can be edited at all. Without it the grid is read-only for
    // every note; with it, for printed ones alone.
    if (!seloFiscal) {
        DBGrid1->SetReadOnly(true);
    } else {
        if (data::Field* f = Q_Nota_Fiscal.FindField(QStringLiteral("SELO_FISCAL_NUMERO")))
            f->SetEditMask(QStringLiteral("0000000 0"));
        DBGrid1->SetReadOnly(situacao == QLatin1String("I"));
    }
    // Undo is offered on the note with the highest number in the list, and only if it is not
    // printed. With notes 101, 102 and 103, just 103 can enable it.
    B_Desfazer->SetEnabled(situacao != QLatin1String("I") &&
                           Numero(Q_Nota_Fiscal, QStringLiteral("NOTA_SAIDA")) ==
                               Numero(Q_Nota_Fiscal, QStringLiteral("MAIOR_NOTA")));

    // 4.
    if (b_Exportacao_Frete->Visible()) {
        // This reopens a query at each row change, so it is done only while the freight button is
        // on show.
        AtualizaBotaoFrete();
        b_Exportacao_Frete->SetEnabled(situacao != QLatin1String("C") && situacao != QLatin1String("R"));
    }

    // 5. and 6.
    b_Adiciona->SetEnabled(altera);
    const double empresa = Numero(Q_Nota_Fiscal, QStringLiteral("CODIGO_EMPRESA"));
    const bool frig = EmpresaFrigOuSoap(empresa);
    if (frig) {
        SpeedButton1->SetEnabled(situacao == QLatin1String("I"));
        if (F_Faturamento && F_Faturamento->distribuido) b_Adiciona->SetEnabled(false);
    }

    // 7. - 9.
    if (descricao == QLatin1String("Cancelada") || descricao == QLatin1String("Denegada")) {
        for (ui::SpeedButton* b : {b_Cancelar, b_modifica, b_excluir, b_imprime_nota}) b->SetEnabled(false);
        NotaFiscal1->SetEnabled(false);
    } else if (descricao == QLatin1String("Impressa")) {
        b_modifica->SetEnabled(false);
        b_excluir->SetEnabled(false);
        // A printed note can no longer be changed or deleted, only cancelled, and that needs the
        // right read in FormShow.
        b_Cancelar->SetEnabled(Permite_Cancelar);
        NotaFiscal1->SetEnabled(true);
        // A printed note is printed again only while the layouts number the notes themselves.
        b_imprime_nota->SetEnabled(controla_formulario == 0);
    } else if (descricao == QLatin1String("Gerada")) {
        b_imprime_nota->SetEnabled(true);
        NotaFiscal1->SetEnabled(true);
        b_Cancelar->SetEnabled(false);
        if (altera) {
            b_modifica->SetEnabled(true);
            Reabre(Q_VerificaBExcluir, QStringLiteral("sequencial_pedido"),
                   Numero(Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_PEDIDO")));
            // Deleting is refused when the note's order also has a cancelled or denied note.
            b_excluir->SetEnabled(Q_VerificaBExcluir.IsEmpty());
            // This comes last on purpose: for a marked loading list with nothing distributed yet
            // it enables adding again, even after the distributed billing switched it off above.
            if (ListaZizevidiOuDistribuida() && Q_Distribuido.Active() &&
                Numero(Q_Distribuido, QStringLiteral("QUANTIDADE")) == 0)
                b_Adiciona->SetEnabled(true);
        } else {
            b_modifica->SetEnabled(false);
            b_excluir->SetEnabled(false);
        }
    }
    // Copied once after the cases, so that the menu entry agrees with the button whichever case
    // applied.
    Cancela1->SetEnabled(b_Cancelar->Enabled());

    // 10.
    if (!frig)
        b_imprime_duplicata->SetEnabled(Texto(Q_Nota_Fiscal, QStringLiteral("DUPLICATA")) == QLatin1String("Sim"));

    // 12.
    if (RamoAtividadeEmpresa(int(empresa)) == QLatin1String("AGRI")) {
        b_ordem_entrega->SetVisible(true);
        // The prescription button is shown on notes that are neither cancelled nor denied and
        // whose order operation is not "R".
        b_receituario->SetVisible(situacao != QLatin1String("C") && situacao != QLatin1String("R") &&
                                  Texto(Q_Nota_Fiscal, QStringLiteral("OPERACAO_PEDIDO")) != QLatin1String("R"));
        b_receituario->SetTop(b_Adiciona->Visible() ? 120 : 31);
    } else {
        b_ordem_entrega->SetVisible(false);
        b_receituario->SetVisible(false);
    }
    // The order button may just have appeared or gone, so the bar is laid out again at the end of
    // the row change.
    ToolBar1->Arrange();
}

void TF_Nota_Faturada::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a) {
    // A selected or focused cell keeps the highlight colours; leaving here stops the situation
    // colour from replacing the white text.
    if (a.State & (ui::gdSelected | ui::gdFocused)) {
        a.Canvas.Brush.Color = ui::clHighlight;
        a.Canvas.Font.Color = ui::clWhite;
        return;
    }
    // The value belongs to the row being drawn, which need not be the current one. A note without
    // a description keeps the grid's default colour.
    const QString descricao = a.FieldValue(QStringLiteral("DESCRICAO_SITUACAO")).toString();
    if (descricao == QLatin1String("Cancelada"))
        a.Canvas.Font.Color = ui::clGray;
    else if (descricao == QLatin1String("Denegada"))
        a.Canvas.Font.Color = ui::TColor(10853917);
    else if (descricao == QLatin1String("Impressa"))
        a.Canvas.Font.Color = ui::clBlack;
    else if (descricao == QLatin1String("Gerada"))
        a.Canvas.Font.Color = ui::clGreen;
}

// ---- Selection and freight bills ------------------------------------------------------------------------

void TF_Nota_Faturada::b_SelecionarClick(ui::Component&) {
    // The grid is detached from the query while the loop walks the whole list, which avoids a
    // repaint for each row. The user ends on the first note, not on the one that was current.
    Q_Nota_Fiscal.DisableControls();
    Q_Nota_Fiscal.First();
    while (!Q_Nota_Fiscal.Eof()) {
        DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        Q_Nota_Fiscal.Next();
    }
    Q_Nota_Fiscal.First();
    Q_Nota_Fiscal.EnableControls();
}

// Returns the keys of the marked notes, in the order the grid keeps its marks, and an empty list
// when nothing is marked. Reading a note means moving the query to it, so the position is saved
// and put back.
QList<double> TF_Nota_Faturada::NotasSelecionadas() {
    QList<double> notas;
    Q_Nota_Fiscal.DisableControls();
    const data::TBookmark atual = Q_Nota_Fiscal.GetBookmark();
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Nota_Fiscal.GotoBookmark(DBGrid1->SelectedRows.Items(i));
        notas << Numero(Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    }
    // The bookmark is tested first, since an empty list offers no position to return to.
    if (Q_Nota_Fiscal.BookmarkValid(atual)) Q_Nota_Fiscal.GotoBookmark(atual);
    Q_Nota_Fiscal.EnableControls();
    return notas;
}

void TF_Nota_Faturada::AtualizaBotaoFrete() {
    Reabre(Q_VerificaFreteCTRC, QStringLiteral("sequencial_romaneio"), RomaneioSelecionado());
    // The caption is more than a label: b_Exportacao_FreteClick compares it to choose the screen.
    // Changing the text here without changing it there would send every click to the other branch.
    b_Exportacao_Frete->SetCaption(Q_VerificaFreteCTRC.IsEmpty() ? QStringLiteral("CTRC")
                                                                 : QStringLiteral("Gerar CTRC"));
}

void TF_Nota_Faturada::b_Exportacao_FreteClick(ui::Component&) {
    if (!b_Exportacao_Frete->Enabled()) return;
    // Both freight screens are reached only with at least one note marked; otherwise the message
    // is shown and nothing opens.
    if (DBGrid1->SelectedRows.Count() == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (b_Exportacao_Frete->Caption() == QLatin1String("Gerar CTRC")) {
        // The screen reads the loading list and the selected notes from the two screens.
        auto* frete = new TF_GerarFrete(&ui::Application::Instance());
        frete->Create();
        // The guard frees the screen when the block ends, also when ShowModal raises. It uses
        // Free, the form's own way of being released, in place of delete.
        std::unique_ptr<TF_GerarFrete, void (*)(TF_GerarFrete*)> guarda(frete, [](TF_GerarFrete* f) { f->Free(); });
        frete->ShowModal();
    } else if (b_Exportacao_Frete->Visible()) {
        // Once every valid note has its freight bill the same button opens the options screen
        // instead, owned by this list and freed the same way.
        auto* opcoes = new TF_Nota_Faturada_CTRC(this);
        opcoes->Create();
        std::unique_ptr<TF_Nota_Faturada_CTRC, void (*)(TF_Nota_Faturada_CTRC*)> guarda(
            opcoes, [](TF_Nota_Faturada_CTRC* f) { f->Free(); });
        opcoes->ShowModal();
    }
    // The screens may have created or removed freight bills, so the caption is worked out again
    // and the next click takes the branch that fits.
    if (b_Exportacao_Frete->Visible()) AtualizaBotaoFrete();
}

// ---- Actions built with the detail, volume, observation, slip and agricultural screens ----------------


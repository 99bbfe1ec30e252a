// Invoicing of the ticked loading list on TF_Faturamento: the checks of the click and of faturar, the
// three roads (advance invoicing, order review, whole list) and the invoicing transaction.
//
// Where the writes stand: the audit row, the registry check and the order-export commands come before
// the transaction and stay; the weight difference commits on its own; the digitable-line block commits
// everything up to it, and the transaction then goes on; the manual note screen commits on its own; a
// later failure rolls back only what is still pending.

#include <QDir>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "finance/receivables/slips/U_HomologacaoBoleto.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_FaturamentoAntecipadoContainer.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_FaturamentoConsultaClienteSefaz.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/invoicing/U_VerificaPeso.h"

namespace {

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

// The query belongs to the caller and is freed with the unique_ptr, which also closes it on a
// return or an error. The parameters still have to be set before it is opened or executed.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

// One anonymous block with the list number bound as :ROMANEIO.
void ExecutaBloco(const QString& bloco, double romaneio, const QVariant& data = QVariant()) {
    // The date is bound only when one was given, because a block without :DATA has no such
    // parameter to look up. Nothing is committed here unless the block itself says so, so its
    // writes stay in the caller's transaction.
    auto q = Consulta(bloco);
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    if (data.isValid()) q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(data.toDateTime());
    q->ExecSQL();
}

// Both business lines take the same road through the invoicing: the list and its child lists are
// handled one by one, with the invoicing date passed on, and the distribution is considered. Any
// other line, an empty one included, takes the single-call road.
bool Frigorifico(const QString& ramo) {
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

// The list and its child lists, as the invoicing loops over them.
const char* const kListasDoMestre =
    "SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO "
    "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO OR SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO";

// Receivable titles take the note's number before the old number's tail; a title whose value is all
// the anticipated ICMS-ST says so. %1 selects the titles of note N.
const char* const kRenumeraTitulosReceber = R"SQL(
    FOR T IN (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.VALOR, TR.VALOR_ICMSST_ANTECIPADO
                FROM VELDA_FIN.TITULO_RECEBER TR
                JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
               WHERE %1) LOOP
      V_NUMERO := N.NOTA || SUBSTR(T.NUMERO_TITULO, VELDA.POS(T.NUMERO_TITULO, '-'));
      IF T.VALOR = T.VALOR_ICMSST_ANTECIPADO THEN
        V_NUMERO := 'ICMS Antecipado / ' || V_NUMERO;
      END IF;
      IF NVL(T.NUMERO_TITULO, ' ') <> V_NUMERO THEN
        UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = V_NUMERO
         WHERE SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER;
      END IF;
    END LOOP;)SQL";

// The notes whose titles are renumbered: production notes of a fiscal category, not issued from a text
// file. %1 selects them further.
const char* const kNotasRenumeradas = R"SQL(SELECT NS.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(NS.NOTA_SAIDA) NOTA, NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA NUMERO
              FROM VELDA_MAT.NOTA_SAIDA NS
              JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
              JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
              JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
              JOIN VELDA_NFE.PARAMETROS PN ON PN.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
             WHERE %1
               AND NVL(NS.SITUACAO, ' ') <> 'I'
               AND PN.IDENTIFICACAO_AMBIENTE_NFE = 1
               AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0
               AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.ARQUIVO_TEXTO_NFE A
                                WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA))SQL";

// Every note of the list and of its child lists, with the titles of its order and note.
QString AtualizaNrTitulo() {
    // The block is put together from two templates: the first filter picks the notes, the second
    // the titles of each note N. For note 456, a title "123-1" becomes "456-1", and when its value
    // is all anticipated ICMS-ST, "ICMS Antecipado / 456-1". Running it again gives the same text,
    // and the block updates a title only when the text differs. The master's number must be
    // passed, as the filter compares the master of each list.
    return QStringLiteral("DECLARE\n  V_NUMERO VARCHAR2(200);\nBEGIN\n  FOR N IN (") +
           QString::fromLatin1(kNotasRenumeradas)
               .arg(QStringLiteral("NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO")) +
           QStringLiteral(") LOOP") +
           QString::fromLatin1(kRenumeraTitulosReceber)
               .arg(QStringLiteral("RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND RT.SEQUENCIAL_PEDIDO = "
                                   "N.SEQUENCIAL_PEDIDO")) +
           QStringLiteral("\n  END LOOP;\nEND;");
}

// The first zizevidi note of the list's own orders (the row limit taken before the ordering): the titles
// of its order, and its payable titles, which keep their letters and take the note's number.
QString AtualizaNrTituloZizevidi() {
    // Uses the same receivable loop but selects titles by order alone, then adds the payable ones.
    // For note 456, a payable "ABC123-2" keeps its letters and tail and becomes "ABC456-2". A
    // title without a dash gets its position instead: "ABC123" as the third title becomes
    // "ABC456-3". V_ORDEM counts the titles with a tail too, so positions follow the title
    // sequence and not only the titles that need a number.
    return QStringLiteral("DECLARE\n  V_NUMERO VARCHAR2(200);\n  V_CAUDA VARCHAR2(200);\n  V_ORDEM NUMBER := 0;\n"
                          "BEGIN\n  FOR N IN (SELECT * FROM (") +
           QString::fromLatin1(kNotasRenumeradas)
               .arg(QStringLiteral("P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND ROWNUM = 1")) +
           QStringLiteral(") ORDER BY NUMERO) LOOP") +
           QString::fromLatin1(kRenumeraTitulosReceber).arg(QStringLiteral("RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO")) +
           QStringLiteral(R"SQL(
    FOR T IN (SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.NUMERO_TITULO
                FROM VELDA_FIN.TITULO_PAGAR TP
                JOIN VELDA_FIN.RELACIONAMENTO_TITULO_PAGAR RP ON RP.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR
               WHERE RP.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
               ORDER BY TP.SEQUENCIAL_TITULO_PAGAR) LOOP
      V_ORDEM := V_ORDEM + 1;
      IF VELDA.POS(T.NUMERO_TITULO, '-') > 0 THEN
        V_CAUDA := SUBSTR(T.NUMERO_TITULO, VELDA.POS(T.NUMERO_TITULO, '-'));
      ELSE
        V_CAUDA := NULL;
      END IF;
      V_NUMERO := TRIM(REPLACE(VELDA.SO_CARACTER(T.NUMERO_TITULO), '-', '')) || N.NOTA || V_CAUDA;
      IF V_CAUDA IS NULL THEN
        V_NUMERO := V_NUMERO || '-' || TO_CHAR(V_ORDEM);
      END IF;
      IF NVL(T.NUMERO_TITULO, ' ') <> V_NUMERO THEN
        UPDATE VELDA_FIN.TITULO_PAGAR SET NUMERO_TITULO = V_NUMERO
         WHERE SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR;
      END IF;
    END LOOP;
  END LOOP;
END;)SQL");
}

// The list's weighing against what its lists shipped: the list's own group, and over all groups the
// boxed (place 1) and hanging (place 2) weights of a weighing in two stages. An item's shipped gross
// weight is the one the expedition recorded (QUANTIDADE_PESO_BRUTO), not the product's weight per unit
// the order took (PESO_BRUTO).
const char* const kSqlPesagem = R"SQL(SELECT R.ID_PESAGEM, R.SEQUENCIAL_ROMANEIO,
       PG.ID_PESAGEM || ' - ' || PG.PLACA || ' - ' || TO_CHAR(PG.DATA_PESO_BRUTO, 'DD/MM/YYYY') PESAGEM,
       NVL(PG.PESO_BRUTO, 0) - NVL(PG.TARA, 0) PESO_LIQUIDO_PESAGEM, PG.TARA TARA_PESAGEM, PG.PESO_BRUTO PESO_BRUTO_PESAGEM,
       R.SEQUENCIAL_ROMANEIO || ' - ' || TO_CHAR(R.DATA_SAIDA, 'DD/MM/YYYY') ROMANEIO,
       R.DIFERENCA_PESO,
       A.QUANTIDADE_GANCHO, A.QUANTIDADE_PALLET, A.QTDE_CAIXAS_ROMANEIO, A.PESO_LIQUIDO_ROMANEIO,
       A.PESO_BRUTO + A.QUANTIDADE_GANCHO + A.QUANTIDADE_PALLET PESO_BRUTO_ROMANEIO,
       PG.LOCAL_PESAGEM_PARCIAL, PG.PESO_BRUTO_PARCIAL, PG.LOCAL_PESAGEM_FINAL, PG.PESO_BRUTO_FINAL,
       T.PESO_ROMANEIO_CAIXARIA, T.PESO_ROMANEIO_TENDAL,
       CASE WHEN NVL(PG.PESO_BRUTO_PARCIAL, 0) = 0 THEN 0
            ELSE DECODE(PG.LOCAL_PESAGEM_PARCIAL, 1, (NVL(PG.PESO_BRUTO_PARCIAL, 0) - NVL(PG.TARA, 0)) - T.PESO_ROMANEIO_CAIXARIA, 0)
               + DECODE(PG.LOCAL_PESAGEM_FINAL, 1, (NVL(PG.PESO_BRUTO_FINAL, 0) - NVL(PG.PESO_BRUTO_PARCIAL, 0)) - T.PESO_ROMANEIO_CAIXARIA, 0)
       END DIFERENCA_PESO_CAIXARIA,
       CASE WHEN NVL(PG.PESO_BRUTO_PARCIAL, 0) = 0 THEN 0
            ELSE DECODE(PG.LOCAL_PESAGEM_PARCIAL, 2, (NVL(PG.PESO_BRUTO_PARCIAL, 0) - NVL(PG.TARA, 0)) - T.PESO_ROMANEIO_TENDAL, 0)
               + DECODE(PG.LOCAL_PESAGEM_FINAL, 2, (NVL(PG.PESO_BRUTO_FINAL, 0) - NVL(PG.PESO_BRUTO_PARCIAL, 0)) - T.PESO_ROMANEIO_TENDAL, 0)
       END DIFERENCA_PESO_TENDAL,
       CASE WHEN NVL(PG.PESO_BRUTO_PARCIAL, 0) > 0 THEN 1 ELSE 0 END PESAGEM_LOCAL_EMBARQUE
  FROM VELDA_VEN.ROMANEIO R
  LEFT JOIN VELDA_PEC.PESAGEM PG ON PG.ID_PESAGEM = R.ID_PESAGEM
  LEFT JOIN VELDA_PEC.CATEGORIA_PESAGEM CPG ON CPG.ID_CATEGORIA_PESAGEM = PG.ID_CATEGORIA_PESAGEM
  JOIN (SELECT I.CHAVE,
               SUM(DECODE(I.LOCAL_EMBARQUE, 2, I.GANCHOS * I.PESO_MEDIO_GANCHO, 0)) QUANTIDADE_GANCHO,
               SUM(I.PALLETS * I.PESO_MEDIO_PALLET + I.TARA_PALLET) QUANTIDADE_PALLET,
               SUM(I.QUANTIDADE) QTDE_CAIXAS_ROMANEIO,
               SUM(I.PESO_LIQUIDO) PESO_LIQUIDO_ROMANEIO,
               SUM(I.PESO_BRUTO) PESO_BRUTO
          FROM (SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) CHAVE, RO.DATA_SAIDA,
                       NVL(L.LOCAL_EMBARQUE, 0) LOCAL_EMBARQUE, NVL(RO.QUANTIDADE_GANCHO, 0) GANCHOS,
                       NVL(RO.QUANTIDADE_PALLET, 0) PALLETS, NVL(PA.PESO_MEDIO_GANCHO, 0) PESO_MEDIO_GANCHO,
                       NVL(PA.PESO_MEDIO_PALLET, 0) PESO_MEDIO_PALLET,
                       CASE WHEN NVL(PA.ATIVAR_PESO_PALLET_EXPEDICAO, 0) <> 0
                            THEN NVL(VELDA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM(IP.SEQUENCIAL_ITEM_PEDIDO), 0) ELSE 0 END TARA_PALLET,
                       NVL(IP.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE, NVL(IP.QUANTIDADE_PESO, 0) PESO_LIQUIDO,
                       NVL(IP.QUANTIDADE_PESO_BRUTO, 0) PESO_BRUTO
                  FROM VELDA_VEN.ROMANEIO RO
                  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                  JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                  LEFT JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                  LEFT JOIN VELDA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA
                  LEFT JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = RO.CODIGO_EMPRESA
                 WHERE IP.EXPEDIDO = 1 AND P.EXPEDIDO = 1
                   AND (NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO
                        OR RO.ID_PESAGEM = (SELECT RP.ID_PESAGEM FROM VELDA_VEN.ROMANEIO RP
                                             WHERE RP.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))) I
         GROUP BY I.CHAVE, I.DATA_SAIDA) A ON A.CHAVE = R.SEQUENCIAL_ROMANEIO
  CROSS JOIN (SELECT NVL(SUM(DECODE(NVL(L.LOCAL_EMBARQUE, 0), 1,
                                    NVL(IP.QUANTIDADE_PESO_BRUTO, 0) + NVL(RO.QUANTIDADE_PALLET, 0) * NVL(PA.PESO_MEDIO_PALLET, 0), 0)), 0)
                     PESO_ROMANEIO_CAIXARIA,
                     NVL(SUM(DECODE(NVL(L.LOCAL_EMBARQUE, 0), 2,
                                    NVL(IP.QUANTIDADE_PESO_BRUTO, 0) + NVL(RO.QUANTIDADE_GANCHO, 0) * NVL(PA.PESO_MEDIO_GANCHO, 0)
                                    + NVL(RO.QUANTIDADE_PALLET, 0) * NVL(PA.PESO_MEDIO_PALLET, 0), 0)), 0)
                     PESO_ROMANEIO_TENDAL
                FROM VELDA_VEN.ROMANEIO RO
                JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                LEFT JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                LEFT JOIN VELDA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA
                LEFT JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = RO.CODIGO_EMPRESA
               WHERE IP.EXPEDIDO = 1 AND P.EXPEDIDO = 1
                 AND (NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO
                      OR RO.ID_PESAGEM = (SELECT RP.ID_PESAGEM FROM VELDA_VEN.ROMANEIO RP
                                           WHERE RP.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))) T
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)SQL";

// What every loading list of one weighing shipped (the lists without master and their child lists).
const char* const kSqlPesoRomaneios = R"SQL(SELECT SUM(G.GANCHO) PESO_TOTAL_GANCHO, SUM(G.PALLET) PESO_TOTAL_PALLET,
       SUM(G.QUANTIDADE) QUANTIDADE_EXPEDIDO, SUM(G.PESO) QUANTIDADE_PESO, SUM(G.DIFERENCA) DIFERENCA_PESO,
       SUM(G.BRUTO + G.GANCHO + G.PALLET) PESO_TOTAL_EXPEDIDO,
       SUBSTR(VELDA_VEN.CONCATENA_ROMANEIO(:ID_PESAGEM), 1, 200) ROMANEIO
  FROM (SELECT RO.SEQUENCIAL_ROMANEIO,
               NVL(RO.QUANTIDADE_GANCHO, 0) * NVL(PA.PESO_MEDIO_GANCHO, 0) GANCHO,
               NVL(RO.QUANTIDADE_PALLET, 0) * NVL(PA.PESO_MEDIO_PALLET, 0)
               + CASE WHEN NVL(PA.ATIVAR_PESO_PALLET_EXPEDICAO, 0) <> 0
                      THEN NVL((SELECT AVG(VELDA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM(I.SEQUENCIAL_ITEM_PEDIDO))
                                  FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                 WHERE P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                                   AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0)
                      ELSE 0 END PALLET,
               NVL((SELECT SUM(I.QUANTIDADE_EXPEDIDO) FROM VELDA_VEN.PEDIDO P
                      JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                     WHERE P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                       AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0) QUANTIDADE,
               NVL((SELECT SUM(I.QUANTIDADE_PESO) FROM VELDA_VEN.PEDIDO P
                      JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                     WHERE P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                       AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0) PESO,
               NVL((SELECT SUM(I.QUANTIDADE_PESO_BRUTO) FROM VELDA_VEN.PEDIDO P
                      JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                     WHERE P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                       AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0) BRUTO,
               NVL(RO.DIFERENCA_PESO, 0) DIFERENCA
          FROM VELDA_VEN.ROMANEIO RO
          LEFT JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = RO.CODIGO_EMPRESA
         WHERE RO.SEQUENCIAL_ROMANEIO IN (SELECT M.SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO M
                                            WHERE M.ID_PESAGEM = :ID_PESAGEM AND M.SEQUENCIAL_ROMANEIO_MESTRE IS NULL)
            OR RO.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT M.SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO M
                                                   WHERE M.ID_PESAGEM = :ID_PESAGEM
                                                     AND M.SEQUENCIAL_ROMANEIO_MESTRE IS NULL)) G)SQL";

}  // namespace

// ---- Datasets ----------------------------------------------------------------------------------------

void TF_Faturamento::CriaConsultasFaturamento() {
    // These queries are only prepared here; ChecaPesagem fills the parameters and opens them in
    // order, because the weighing found by the first is the key of the other two. The unique_ptr
    // members own them, and the plain pointers beside them are for use.
    q_pesagem_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pesagem"));
    Q_Pesagem = q_pesagem_.get();
    Q_Pesagem->SQL().SetText(QString::fromUtf8(kSqlPesagem));
    Q_Pesagem->AfterOpen = [](data::Dataset& ds) {
        auto formato = [&ds](const char* mascara, std::initializer_list<const char*> campos) {
            // FindField is used instead of FieldByName, so a name the query does not return is
            // passed over instead of stopping the open. The formats are set again on each open.
            for (const char* c : campos)
                if (data::Field* f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QString::fromLatin1(mascara));
        };
        formato("##,##0.000", {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"});
        formato("###,###,##0", {"PESO_LIQUIDO_PESAGEM", "TARA_PESAGEM", "PESO_BRUTO_PESAGEM"});
        formato("##,##0", {"QTDE_CAIXAS_ROMANEIO"});
        formato("###,###,##0.000", {"PESO_LIQUIDO_ROMANEIO", "PESO_BRUTO_ROMANEIO", "DIFERENCA_PESO",
                                    "DIFERENCA_PESO_CAIXARIA", "DIFERENCA_PESO_TENDAL"});
    };
    q_peso_romaneios_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_PesoRomaneios"));
    Q_PesoRomaneios = q_peso_romaneios_.get();
    Q_PesoRomaneios->SQL().SetText(QString::fromUtf8(kSqlPesoRomaneios));
    Q_PesoRomaneios->AfterOpen = [](data::Dataset& ds) {
        auto formato = [&ds](const char* mascara, std::initializer_list<const char*> campos) {
            for (const char* c : campos)
                if (data::Field* f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QString::fromLatin1(mascara));
        };
        formato("##,##0.000", {"PESO_TOTAL_GANCHO", "PESO_TOTAL_PALLET"});
        formato("##,##0", {"QUANTIDADE_EXPEDIDO"});
        formato("###,###,##0.000", {"QUANTIDADE_PESO", "PESO_TOTAL_EXPEDIDO"});
    };
    q_peso_tipo_frota_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_PesoTipoFrota"));
    Q_PesoTipoFrota = q_peso_tipo_frota_.get();
    // Returns a row only when the vehicle's fleet type has both limits above zero. A type with
    // just one of them filled counts as having none, and ChecaPesagem then stays with the
    // company's limits for both.
    Q_PesoTipoFrota->SQL().SetText(QStringLiteral(
        "SELECT TF.PESO_MAXIMO_FROTA_BALANCAO, TF.PESO_MINIMO_FROTA_BALANCAO FROM VELDA_VEN.ROMANEIO R "
        "JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
        "JOIN VELDA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO "
        "WHERE R.ID_PESAGEM = :ID_PESAGEM AND TF.PESO_MAXIMO_FROTA_BALANCAO > 0 AND TF.PESO_MINIMO_FROTA_BALANCAO > 0"));
    Q_PesoTipoFrota->AfterOpen = [](data::Dataset& ds) {
        for (const char* c : {"PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"})
            if (data::Field* f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("##,##0"));
    };
}

QDateTime TF_Faturamento::DataDoFaturamento() const {
    // When the invoicing date is under control, the date comes from that control's own field and
    // the free field is ignored. The time is set to midnight, so the procedures receive the bare
    // day.
    const QDate data =
        FparametroControleDataFaturamento == 1 ? DataFaturamentoControleEdit->Date() : DataFaturamentoEdit->Date();
    return QDateTime(data, QTime(0, 0));
}

// ---- The click -------------------------------------------------------------------------------------------

void TF_Faturamento::b_faturarClick(ui::Component&) {
    // Exactly one list can be invoiced per click. The ticks are counted before anything is read or
    // written, so zero or several are told to the clerk with the data untouched.
    const int marcados = QuantidadeRomaneiosSelecionados();
    if (marcados == 0)
        Recusa(QStringLiteral("Não foi selecionado um romaneio para gerar as notas fiscais."), ui::mtWarning);
    if (marcados > 1)
        Recusa(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."), ui::mtWarning);

    // The ticked row's number, as its grid cell shows it.
    auto& view = *cxGrid1DBTableView1;
    // The tick lives in the grid and not in the dataset, so the row is found through the grid's
    // values. Only filtered records are walked, and the record index has to be translated from the
    // filtered position, because the two differ as soon as a filter hides a row.
    const int marca = cxRomaneio->Index();
    const int coluna = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    double romaneio = 0;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() == 1) {
            // The number is read from the displayed text and turned back into a value, with 0 as
            // the fallback. Zero would simply not be located below.
            romaneio = TextoParaNumero(view.DataController.DisplayTexts(registro, coluna), 0);
            break;
        }
    }
    // Moves Q_Romaneio onto the ticked list, which need not be the focused row. All that follows,
    // faturar and ChecaPesagem included, reads the list from this current row, so the cursor must
    // not move until the work is done. If the list is no longer in the query, the click ends
    // without a message.
    if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) return;

    forma_faturamento = LeConfiguracao(QStringLiteral("forma_faturamento")).toString();
    // The button's caption doubles as its state: with any other text the click skips the invoicing
    // and only refreshes the lists at the end.
    if (b_faturar->Caption() == QLatin1String("&Faturar")) {
        // The checks read the switches of the list's own company, whatever the combo shows.
        ParametrosDoRomaneioAtual();
        // With this switch on, the departure time must have been typed on the list. A text "0"
        // counts as not filled, like an empty one, and an export list also needs the time of its
        // second shipment.
        if (Numero(*Q_Parametros, QStringLiteral("HORA_SAIDA_FATURAMENTO")) == 1) {
            const QString saida = Texto(*Q_Romaneio, QStringLiteral("HORARIO_SAIDA")).trimmed();
            if (saida.isEmpty() || saida == QLatin1String("0"))
                Recusa(QStringLiteral("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."),
                       ui::mtWarning);
            if (Numero(*Q_Romaneio, QStringLiteral("EXPORTACAO")) == 1 &&
                Texto(*Q_Romaneio, QStringLiteral("HORARIO_SAIDA_REMESSA")).trimmed().isEmpty())
                Recusa(QStringLiteral("O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio "
                                      "antes de faturar\"."),
                       ui::mtWarning);
        }
        // Only a list in state 'A' goes on, whatever the other checks said.
        if (Texto(*Q_Romaneio, QStringLiteral("TIPO_ROMANEIO")) != QLatin1String("A"))
            Recusa(QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."), ui::mtWarning);
        // The control row is read again at this moment, since another clerk may have opened or
        // closed the date after the screen loaded. No row at all is treated like 'P', a date not
        // yet opened, while 'F' gets its own message. This check precedes the steps that write or
        // call outside services.
        if (FparametroControleDataFaturamento == 1) {
            AtualizaControleDataFaturamento();
            const QString situacao = Q_ControleDataFaturamento->IsEmpty()
                                         ? QString()
                                         : Texto(*Q_ControleDataFaturamento, QStringLiteral("SITUACAO"));
            if (situacao.isEmpty() || situacao == QLatin1String("P"))
                Recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta!"),
                       ui::mtWarning);
            if (situacao == QLatin1String("F"))
                Recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada!"),
                       ui::mtWarning);
        }

        const double empresaRomaneio = Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"));
        // Both the client consultation and the order export depend on this setting of the list's
        // company. With it off, neither runs and the click goes straight to the container check.
        if (ConsultaSefazHabilitada(QStringLiteral("FATSAIDA"), empresaRomaneio, 0)) {
            // Counts over the master list and its child lists how many orders have a category that
            // asks for the consultation or that produces a remittance note. One order of either
            // kind is enough to open the consultation; with none, the screen is not even created.
            auto contagem = Consulta(QStringLiteral(
                "SELECT SUM(CASE WHEN NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 0) <> 0 THEN 1 ELSE 0 END) CONSULTA, "
                "SUM(CASE WHEN NVL(CP.GERAR_NOTA_REMESSA, 0) <> 0 THEN 1 ELSE 0 END) REMESSA "
                "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                "JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                "WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"));
            contagem->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
            contagem->Open();
            if (Numero(*contagem, QStringLiteral("CONSULTA")) > 0 || Numero(*contagem, QStringLiteral("REMESSA")) > 0) {
                auto* consulta = new TF_FaturamentoConsultaClienteSefaz(&ui::Application::Instance());
                // Frees the form at the end of the block, also when the refusal below leaves it
                // early. Since the message is built from the form's sMsg, the form has to live
                // until then.
                struct Libera {
                    TF_FaturamentoConsultaClienteSefaz* f;
                    ~Libera() { f->Free(); }
                } libera{consulta};
                consulta->gerenciaConsultaClienteSefaz(romaneio);
                if (consulta->bloqueado)
                    Recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + rtl::FloatToStr(romaneio) +
                               QStringLiteral(") possui Cliente(s) Bloqueado(s). \r") + consulta->sMsg,
                           ui::mtError);
            }
            // A failed export is shown and the invoicing goes on, because the files are not a
            // condition for it. An abort is different: it has to leave the click at once and
            // without a box, so its handler must stand before the general one.
            try {
                GeraArquivosExportacaoPedido(romaneio);
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            }
        }

        auto container = Consulta(QStringLiteral(
            "SELECT NVL(C.FATURAMENTO_ANTECIPADO, 0) FATURAMENTO_ANTECIPADO FROM VELDA_VEN.CONTAINER C "
            "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
        container->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        container->Open();
        // Advance invoicing needs a container tied to one of the list's orders with the flag set.
        // No container means the normal roads, and the inner join leaves out containers without an
        // order.
        const bool antecipado =
            !container->IsEmpty() && Numero(*container, QStringLiteral("FATURAMENTO_ANTECIPADO")) != 0;

        // The cost of the stock check is spared when no item of the list is configured for
        // withheld ICMS-ST. Anything but Yes, closing the box included, aborts the click; on Yes
        // the decision is recorded by GeraLogVelda before any invoicing starts, so the row remains
        // even if the invoicing fails later.
        if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
            if (ui::MessageDlg(QStringLiteral("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST "
                                              "Retido Anteriormente, porém não foi encontrado quantidade suficiente "
                                              "destes produtos nas Notas de Entrada! Deseja continuar?"),
                               ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
                rtl::Abort();
            GeraLogVelda(romaneio);
        }

        // The container's flag is tested first and wins over the configured form: a list with
        // advance invoicing does not reach the order review even when forma_faturamento is 'P'.
        if (antecipado) {
            faturamentoAntecipado();
        } else if (forma_faturamento != QLatin1String("P")) {
            faturar();
        } else {
            auto* pedidos = new TF_Faturamento_Consulta_Pedidos(&ui::Application::Instance());
            struct Libera {
                TF_Faturamento_Consulta_Pedidos* f;
                ~Libera() { f->Free(); }
            } libera{pedidos};
            // The query is closed before its parameter is set and opened again, so the review
            // starts from this list's orders, and the modal screen finds them loaded.
            pedidos->Q_Pedidos->Close();
            pedidos->Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
            pedidos->Q_Pedidos->Open();
            pedidos->ShowModal();
            if (FparametroControleDataFaturamento == 1) AtualizaPainel();
        }
        // Reached after any of the three roads that returns normally, including a faturar the
        // clerk declined at the confirmation. An error or an abort passes over it.
        LimpaEnvioArquivoFaturamento(romaneio);
    }
    // faturar stops Timer1 when it starts and does not start it again itself. With the automatic
    // search on, the timer is restarted here and does the refresh; with it off, the lists are
    // reloaded now and the invoiced one is handed over as the one to return to.
    if (!Parametro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1))
        AtualizaRomaneios(romaneio);
    else
        Timer1->SetEnabled(true);
}

// ---- faturar ------------------------------------------------------------------------------------------

void TF_Faturamento::ChecaPesagem(double romaneio) {
    // Two separate questions are settled here: whether a weighing is present and complete, which
    // the company can switch off, and whether the weights agree, which is computed in any case. A
    // list without a weighing is refused only when its own OBRIGA_CONFERENCIA_PESAGEM asks for
    // one.
    if (Numero(*Q_Parametros, QStringLiteral("DESABILITAR_PESAGEM_BALANCAO")) == 0) {
        const QVariant pesagem = Q_Romaneio->FieldByName(QStringLiteral("ID_PESAGEM"))->Value();
        if (!pesagem.isValid() || pesagem.isNull()) {
            if (Numero(*Q_Romaneio, QStringLiteral("OBRIGA_CONFERENCIA_PESAGEM")) > 0)
                Recusa(QStringLiteral("Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe "
                                      "a pesagem para continuar com o faturamento!"),
                       ui::mtError);
        } else {
            auto q = Consulta(QStringLiteral(
                "SELECT ID_PESAGEM, PESO_BRUTO, DATA_CRIACAO FROM VELDA_PEC.PESAGEM WHERE ID_PESAGEM = :ID_PESAGEM"));
            q->ParamByName(QStringLiteral("ID_PESAGEM"))->SetValue(pesagem);
            q->Open();
            // A gross weight of 0 means the truck was not weighed loaded yet, so the tolerance
            // below would compare against an unfinished figure. A weighing number that finds no
            // row is let through here.
            if (!q->IsEmpty() && Numero(*q, QStringLiteral("PESO_BRUTO")) == 0)
                Recusa(QStringLiteral("ATENÇÃO! A Pesagem número ") + Texto(*q, QStringLiteral("ID_PESAGEM")) +
                           QStringLiteral(" do dia ") +
                           q->FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" não possui \"Peso Bruto\" informado!"),
                       ui::mtWarning);
        }
    }

    // Tolerance, whatever the switches.
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_Pesagem->Open();
    // The weighing is taken from the query just opened, and it becomes the key of the two queries
    // below. It is null when the list has none; an equality with null selects no rows, so no list
    // or fleet type is then picked by mistake.
    const QVariant idPesagem = Q_Pesagem->IsEmpty() ? QVariant() : Q_Pesagem->FieldByName(QStringLiteral("ID_PESAGEM"))->Value();
    Q_PesoRomaneios->Close();
    Q_PesoRomaneios->ParamByName(QStringLiteral("ID_PESAGEM"))->SetValue(idPesagem);
    Q_PesoRomaneios->Open();
    Q_PesoTipoFrota->Close();
    Q_PesoTipoFrota->ParamByName(QStringLiteral("ID_PESAGEM"))->SetValue(idPesagem);
    Q_PesoTipoFrota->Open();
    // The company's limits are the starting point, and the fleet type replaces both together,
    // never just one. The minimum is kept as a positive number and negated in the comparison
    // below.
    double maximo = Numero(*Q_Parametros, QStringLiteral("PESO_MAXIMO_BALANCAO"));
    double minimo = Numero(*Q_Parametros, QStringLiteral("PESO_MINIMO_BALANCAO"));
    if (!Q_PesoTipoFrota->IsEmpty()) {
        maximo = Numero(*Q_PesoTipoFrota, QStringLiteral("PESO_MAXIMO_FROTA_BALANCAO"));
        minimo = Numero(*Q_PesoTipoFrota, QStringLiteral("PESO_MINIMO_FROTA_BALANCAO"));
    }
    // Net weight on the scale less what all lists of the weighing shipped, hooks and pallets
    // included. If the scale gives 10,120 and the lists add up to 10,000, the difference is 120; a
    // truck lighter than its lists gives a negative one.
    const double diferenca = (Q_Pesagem->IsEmpty() ? 0.0 : Numero(*Q_Pesagem, QStringLiteral("PESO_LIQUIDO_PESAGEM"))) -
                             (Q_PesoRomaneios->IsEmpty() ? 0.0 : Numero(*Q_PesoRomaneios, QStringLiteral("PESO_TOTAL_EXPEDIDO")));
    // Only a difference outside the limits is stored; inside them 0 is written, which also clears
    // one left by an earlier attempt. With a maximum of 100 and a minimum of 50, 120 and -60 are
    // stored as they are, while 100, 30 and -50 become 0. A result equal to a limit is accepted.
    GravaDiferencaPeso(ComparaDecimais(3, diferenca, maximo) > 0 || ComparaDecimais(3, diferenca, -minimo) < 0
                           ? diferenca
                           : 0.0,
                       idPesagem);
    // The verification shows the difference now stored as the list's total.
    Q_Pesagem->Close();
    Q_Pesagem->Open();

    // The stored row is read back instead of reusing the difference computed above, because
    // GravaDiferencaPeso leaves released lists alone and these keep their earlier values.
    auto gravado = Consulta(QStringLiteral(
        "SELECT DIFERENCA_PESO, ID_PESAGEM, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO "
        "FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    gravado->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    gravado->Open();
    // The verification is asked for only when a difference is stored, a weighing is linked, and
    // neither a releasing user nor a justification is recorded. A list that already carries a
    // release therefore does not stop the clerk a second time.
    if (!gravado->IsEmpty() && Numero(*gravado, QStringLiteral("DIFERENCA_PESO")) != 0 &&
        !gravado->FieldByName(QStringLiteral("ID_PESAGEM"))->IsNull() &&
        Texto(*gravado, QStringLiteral("USUARIO_LIBERACAO_PESO")).isEmpty() &&
        Texto(*gravado, QStringLiteral("JUSTIFICATIVA_LIBERACAO_PESO")).isEmpty()) {
        F_VerificaPeso = new TF_VerificaPeso(&ui::Application::Instance());
        // The global pointer is cleared along with the form, also when the abort below leaves the
        // method, so nothing is left pointing at a freed screen.
        struct Libera {
            ~Libera() {
                if (F_VerificaPeso) F_VerificaPeso->Free();
                F_VerificaPeso = nullptr;
            }
        } libera;
        // Any result but OK stops the invoicing by an abort. The difference itself was already
        // committed and stays on the lists for the next attempt.
        if (F_VerificaPeso->ShowModal() != ui::mrOk) rtl::Abort();
    }
}

void TF_Faturamento::faturar() {
    // The timer is stopped before anything else, because an automatic search during the work would
    // reload Q_Romaneio and move the row that every step below reads from. The caller turns it on
    // again.
    Timer1->SetEnabled(false);
    if (b_faturar->Caption() != QLatin1String("&Faturar")) return;
    // Under "<Todas>" the search leaves the parameters of company 0; the list's own switches count.
    ParametrosDoRomaneioAtual();
    const double romaneio = Numero(*Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const double empresaRomaneio = Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"));
    // Decided once from the list's own company and handed on, so the distribution and the
    // invoicing follow the same road.
    const bool frigorifico = Frigorifico(RamoAtividadeEmpresa(int(empresaRomaneio)));

    // Exported quantities against what the items invoice.
    auto exportacao = Consulta(QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO, "
        "SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO E "
        "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO "
        "ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO"));
    exportacao->SetName(QStringLiteral("Q_ItemPedidoExportacao"));
    exportacao->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    exportacao->Open();
    // Each exported product of each order is checked on its own, and the first disagreement ends
    // the loop. A list without exports gives no rows, and the check passes at once.
    for (; !exportacao->Eof(); exportacao->Next()) {
        auto item = Consulta(QStringLiteral(
            "SELECT I.QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PEDIDO P "
            "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE I.SEQUENCIAL_PRODUTO = :sequencial_produto "
            "AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido AND P.SITUACAO = 'A' AND I.MODO_EMBARQUE = 'B'"));
        item->ParamByName(QStringLiteral("sequencial_produto"))
            ->SetValue(exportacao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        item->ParamByName(QStringLiteral("sequencial_pedido"))
            ->SetValue(exportacao->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        item->Open();
        const QString descricao = Texto(*exportacao, QStringLiteral("DESCRICAO_PRODUTO"));
        // No row means the exported product has no item that can be invoiced: the order is no
        // longer approved or the item is not of embarkation mode 'B'.
        if (item->IsEmpty())
            Recusa(QStringLiteral("ATENÇÃO! Produto : ") + descricao + QStringLiteral(", não encontrato para o Faturamento!"),
                   ui::mtWarning);
        const double peso = Numero(*item, QStringLiteral("QUANTIDADE_PESO"));
        const double exportada = Numero(*exportacao, QStringLiteral("QUANTIDADE_EXPORTADA"));
        // Compared with three decimals, the precision of the weights, so that noise in the
        // floating-point values does not count as a disagreement. A real gap such as 1500.250
        // against 1500.240 stops the invoicing and shows both figures.
        if (ComparaDecimais(3, peso, exportada) != 0)
            Recusa(QStringLiteral("ATENÇÃO! O produto: ") + descricao +
                       QStringLiteral(", possui a quantidade a faturar de ( ") + rtl::FloatToStr(peso) +
                       QStringLiteral(" ) e a quantidade exportada de ( ") + rtl::FloatToStr(exportada) +
                       QStringLiteral(" ) !"),
                   ui::mtWarning);
    }

    if (Numero(*Q_Parametros, QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO")) == 1) {
        // The freight is read again from the table, because Q_Romaneio may hold values from before
        // the last freight change. It is refused only when FRETE is 'E' and both the value and the
        // modality are 0; a value of 350 with modality 0 passes this test and goes on to the next
        // one.
        auto frete = Consulta(QStringLiteral(
            "SELECT FRETE, VALOR_FRETE, CODIGO_MODALIDADE_FRETE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
        frete->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        frete->Open();
        if (!frete->IsEmpty() && Texto(*frete, QStringLiteral("FRETE")) == QLatin1String("E") &&
            Numero(*frete, QStringLiteral("VALOR_FRETE")) == 0 && Numero(*frete, QStringLiteral("CODIGO_MODALIDADE_FRETE")) == 0)
            Recusa(QStringLiteral("ATENÇÃO! Valor do Frete não informado no Romaneio."), ui::mtWarning);
        // Modality 0 additionally needs the date on which the freight was closed. Other modalities
        // are not asked for it.
        if (Numero(*Q_Romaneio, QStringLiteral("CODIGO_MODALIDADE_FRETE")) == 0 &&
            Q_Romaneio->FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->IsNull())
            Recusa(QStringLiteral("ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
                                  "faturamento do Romaneio: ") +
                       rtl::FloatToStr(romaneio),
                   ui::mtWarning);
    }

    // With the parameter at 'A' the distribution is produced without a question later on, so it
    // has to exist beforehand. The mark 'C' counts only for the two business lines of Frigorifico,
    // while a positive ZIZEVIDI counts for any company.
    if (Texto(*Q_Parametros, QStringLiteral("DISTRIBUICAO_ZIZEVIDI")) == QLatin1String("A") &&
        (Numero(*Q_Romaneio, QStringLiteral("ZIZEVIDI")) > 0 ||
         (Texto(*Q_Romaneio, QStringLiteral("DISTRIBUIR")) == QLatin1String("C") && frigorifico))) {
        auto distribuicao = Consulta(QStringLiteral(
            "SELECT D.* FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D JOIN VELDA_VEN.PEDIDO P "
            "ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO "
            "AND EXISTS (SELECT 1 FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM DI "
            "WHERE DI.ID_DISTRIBUICAO_ZIZEVIDI = D.ID_DISTRIBUICAO_ZIZEVIDI)"));
        distribuicao->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        distribuicao->Open();
        // A distribution header without items does not satisfy the query, so an empty distribution
        // is refused in the same way as a missing one.
        if (distribuicao->IsEmpty()) {
            ui::ShowMessage(QStringLiteral("É necessário fazer a distribuição! "));
            rtl::Abort();
        }
    }

    // Placed after the checks that only read, as this one commits the weight difference and may
    // open a screen, and before the confirmation, so the clerk is not asked to confirm a list that
    // cannot go on.
    ChecaPesagem(romaneio);

    auto pedidos = Consulta(QStringLiteral(
        "SELECT COUNT(*) PEDIDOS, SUM(CASE WHEN P.SITUACAO = 'E' THEN 1 ELSE 0 END) PENDENTES "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"));
    pedidos->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    pedidos->Open();
    // Orders of the child lists are counted too. With 3 orders and 3 pending the invoicing stops;
    // with 2 pending it goes on for the remaining one. This is a plain return and not an abort, so
    // b_faturarClick still does its cleanup and refresh.
    if (Numero(*pedidos, QStringLiteral("PEDIDOS")) == Numero(*pedidos, QStringLiteral("PENDENTES"))) {
        ui::MessageDlg(QStringLiteral("Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é "
                                      "necessário que haja pelo menos um pedido Aprovado."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }

    if (ui::MessageDlg(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;

    // Asked before the transaction begins, so that no row stays locked while the clerk thinks
    // about the answer.
    const Distribuicao distribuicao = PerguntaDistribuicao(romaneio, frigorifico);

    // A transaction already open is joined instead of starting a second one.
    if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    bool concluido = true;
    try {
        // False comes back only when the clerk undid the invoicing in the manual note screen. It
        // is not an error: nothing is raised, the lists are reloaded all the same, and only the
        // message of success is left out.
        concluido = ExecutaFaturamento(romaneio, frigorifico, distribuicao);
        // Steps inside ExecutaFaturamento may commit and begin again, and the undone case returns
        // with no transaction started here, so its presence is tested instead of assumed.
        if (Data_Base().InTransaction()) Data_Base().Commit();
    } catch (...) {
        // The slips' nosso número commits end the transaction begun here and the work goes on in the
        // session's own: whatever is pending when an error comes is rolled back.
        if (Data_Base().InTransaction() || Data_Base().Connection().inTransaction()) Data_Base().Rollback();
        throw;
    }
    if (concluido) {
        LblMensagem->SetCaption(QStringLiteral("Processamento Concluído!"));
        ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    }
    LblMensagem->SetVisible(false);
    // Q_Romaneio still shows the list as it was before the procedures ran; closing and opening it
    // brings in the new state.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

TF_Faturamento::Distribuicao TF_Faturamento::PerguntaDistribuicao(double romaneio, bool frigorifico) {
    // The answer is chosen in a fixed order: other business lines never distribute, a list without
    // any mark does not either, the company's 'A' decides without asking, and only then is the
    // clerk asked.
    if (!frigorifico) return Distribuicao::Nenhuma;
    // The list's own mark read afresh: the invoicing procedure leaves it as it is.
    auto valida = Consulta(QStringLiteral(
        "SELECT DISTRIBUIR FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    valida->SetName(QStringLiteral("Q_ValidaRomaneio"));
    valida->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    valida->Open();
    // Either copy of the mark is enough, the one in the loaded row or the one just read, so a mark
    // set after the list was loaded is not missed.
    if (!(Numero(*Q_Romaneio, QStringLiteral("ZIZEVIDI")) > 0 ||
          Texto(*Q_Romaneio, QStringLiteral("DISTRIBUIR")) == QLatin1String("C") ||
          Texto(*valida, QStringLiteral("DISTRIBUIR")) == QLatin1String("C")))
        return Distribuicao::Nenhuma;
    if (Texto(*Q_Parametros, QStringLiteral("DISTRIBUICAO_ZIZEVIDI")) == QLatin1String("A"))
        return Distribuicao::Automatica;
    // Closing the box counts as No. Recusada differs from Nenhuma in one way: ExecutaFaturamento
    // sets distribuido to false for it, while for Nenhuma that field is left as it was.
    return ui::MessageDlg(QStringLiteral("Deseja distribuir?"), ui::mtConfirmation,
                          ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes
               ? Distribuicao::Manual
               : Distribuicao::Recusada;
}

bool TF_Faturamento::ExecutaFaturamento(double romaneio, bool frigorifico, Distribuicao distribuicao) {
    // The progress label is shown only when the digitable line goes on the DANFE. Its caption is
    // set in any case.
    LblMensagem->SetVisible(Numero(*Q_Parametros, QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE")) == 1);
    LblMensagem->SetCaption(QStringLiteral("Gerando o Faturamento..."));
    // The procedures below block the screen until they end, so pending messages are handled now to
    // let the label be painted first.
    ui::Application::Instance().ProcessMessages();

    const QDateTime data = DataDoFaturamento();
    // The ordinary company makes one call with the list's number alone. The other business lines
    // call the procedure once for the list and once for each child list, in number order, with the
    // invoicing date. All this runs in the transaction begun by faturar, so a failure in one list
    // undoes those before it that are still pending.
    if (!frigorifico)
        ExecutaBloco(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:ROMANEIO); END;"), romaneio);
    else
        ExecutaBloco(QStringLiteral("BEGIN FOR R IN (") + QString::fromLatin1(kListasDoMestre) +
                         QStringLiteral(") LOOP VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(R.SEQUENCIAL_ROMANEIO, :DATA); "
                                        "END LOOP; END;"),
                     romaneio, data);

    // Counts the accounts of remittance type 'PM' or 'PA' tied to the collection kinds of the
    // list's orders. A single one is enough to skip the digitable-line step below.
    auto contas = Consulta(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE_CONTAS FROM VELDA_VEN.PEDIDO P "
        "JOIN VELDA_FIN.CONTA_CORRENTE_ESPECIE CE ON CE.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "AND CE.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = CE.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND CC.TIPO_REMESSA IN ('PM', 'PA')"));
    contas->SetName(QStringLiteral("Q_ContaTipoParametroCR"));
    contas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    contas->Open();
    // All three conditions are needed: no such account, the company's switch on, and at least one
    // slip expected for the list. If any fails, no slip is prepared here and the transaction runs
    // on unbroken.
    if (Numero(*contas, QStringLiteral("QUANTIDADE_CONTAS")) <= 0 &&
        Numero(*Q_Parametros, QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE")) == 1 &&
        Numero(*Q_Romaneio, QStringLiteral("QUANTIDADE_BOLETOS")) > 0) {
        LblMensagem->SetCaption(QStringLiteral("Atualizando Linha Digitável..."));
        LblMensagem->SetCaption(QStringLiteral("Gerando Boleto para os Títulos do Romaneio ") + rtl::FloatToStr(romaneio) +
                                QStringLiteral(" ..."));
        // A slip account not approved for printing is told once the block below has committed the invoicing,
        // so that no other clerk's save waits for that box.
        std::function<void()> avisoHomologacao;
        // The slips come first because the block below reads the digitable line they produce. True
        // asks for the line only, and the warning is kept in avisoHomologacao instead of being
        // shown while rows are still locked.
        GeraBoletosRomaneio(true, romaneio, &avisoHomologacao);
        // The COMMIT inside the block is the point of no return: the notes and titles made so far
        // remain even if the renumbering, the manifest or the webhook fails afterwards.
        auto linha = Consulta(QStringLiteral(
            "BEGIN VELDA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL(:ROMANEIO, :EMPRESA); COMMIT; END;"));
        linha->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        linha->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA")));
        linha->ExecSQL();
        if (avisoHomologacao) avisoHomologacao();
        // What came before is permanent now; the invoicing goes on in a transaction of its own.
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    }

    // Runs after the invoicing, since the notes must exist to give their numbers, and over the
    // list and its child lists alike.
    ExecutaBloco(AtualizaNrTitulo(), romaneio);

    if (distribuicao == Distribuicao::Manual) {
        distribuido = true;
        // What the invoicing wrote is committed before the screen waits for the clerk (its first save
        // would commit it anyway); the invoicing goes on in a transaction of its own afterwards.
        if (Data_Base().InTransaction()) Data_Base().Commit();
        // The screen is created only after the commit above, so it sees the finished notes and
        // holds no locks while it waits. The guard frees it on each way out, the early return
        // included.
        auto* notas = new TF_Gera_Nota_Saida(this);
        struct Libera {
            TF_Gera_Nota_Saida* f;
            ~Libera() { f->Free(); }
        } libera{notas};
        notas->ShowModal();
        // The notes are gone, so the manifest and the webhook must not run for them. No new
        // transaction is started on this path, which faturar allows for before it commits.
        if (notas->FaturamentoDesfeito) return false;
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    } else if (distribuicao == Distribuicao::Recusada) {
        distribuido = false;
    } else if (distribuicao == Distribuicao::Automatica) {
        distribuido = true;
        // The procedure creates the note that the renumbering after it looks for, so the two must
        // keep this order. Both belong to the open transaction and are undone together.
        ExecutaBloco(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_ZIZEVIDI(:ROMANEIO, :DATA); END;"), romaneio,
                     data);
        ExecutaBloco(AtualizaNrTituloZizevidi(), romaneio);
    }

    // The manifest needs the final notes and therefore comes after the distribution. As with the
    // invoicing itself, the other business lines repeat the call for each child list.
    if (EmpresaGeraMDFeAutomatico(Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA")))) {
        if (!frigorifico)
            ExecutaBloco(QStringLiteral("BEGIN VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:ROMANEIO, 1); END;"), romaneio);
        else
            ExecutaBloco(QStringLiteral("BEGIN FOR R IN (") + QString::fromLatin1(kListasDoMestre) +
                             QStringLiteral(") LOOP VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(R.SEQUENCIAL_ROMANEIO, 1); "
                                            "END LOOP; END;"),
                         romaneio);
    }

    // The last step, still before the commit in faturar: if the service refuses or cannot be
    // reached, the error travels up and whatever is still pending is rolled back. Work committed
    // earlier along the way stays.
    EnviaReclassificacao(rtl::FloatToStr(romaneio), QStringLiteral("I"));
    return true;
}

// ---- Advance invoicing ----------------------------------------------------------------------------------

void TF_Faturamento::faturamentoAntecipado() {
    auto* dialogo = new TF_FaturamentoAntecipadoContainer(this);
    struct Libera {
        TF_FaturamentoAntecipadoContainer* f;
        ~Libera() { f->Free(); }
    } libera{dialogo};
    // Cancelling returns before the reopening guard exists, so the list is neither changed nor
    // reloaded.
    if (dialogo->ShowModal() != ui::mrOk) return;
    const double romaneio = Numero(*Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // Reloads the lists when the method ends, by success or by refusal. Guards are undone in
    // reverse order, so the query is reopened before the dialog is freed. The list's number is
    // read beforehand, as it must not depend on where the reopened query stands.
    struct Reabre {
        data::Query* q;
        ~Reabre() {
            q->Close();
            q->Open();
        }
    } reabre{Q_Romaneio};
    // OK alone is not enough: the dialog must also bring the number of an existing advance note,
    // and zero or less is treated as none chosen.
    if (dialogo->SequencialNotaFiscalAntecipada <= 0)
        Recusa(QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."), ui::mtError);
    auto q = Consulta(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(:ROMANEIO, :NOTA); END;"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(dialogo->SequencialNotaFiscalAntecipada);
    q->ExecSQL();
}

// ---- Weight difference, exports, slips, manifest, webhook ----------------------------------------------

void TF_Faturamento::GravaDiferencaPeso(double Diferenca, const QVariant& IdPesagem) {
    // The difference is stored in every list of the weighing, since they share one truck and one
    // scale reading. Lists whose release is dated are left out and keep their difference, user and
    // justification; for the others these fields are emptied, so that a new difference needs a new
    // release. The block commits by itself, before the invoicing transaction begins.
    auto q = Consulta(QStringLiteral(
        "BEGIN UPDATE VELDA_VEN.ROMANEIO SET DIFERENCA_PESO = :DIFERENCA, USUARIO_LIBERACAO_PESO = NULL, "
        "DATA_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL "
        "WHERE ID_PESAGEM = :ID_PESAGEM AND DATA_LIBERACAO_PESO IS NULL; COMMIT; END;"));
    q->ParamByName(QStringLiteral("DIFERENCA"))->SetAsFloat(Diferenca);
    // A null weighing matches no row, so a list without one is left unchanged.
    q->ParamByName(QStringLiteral("ID_PESAGEM"))->SetValue(IdPesagem);
    q->ExecSQL();
}

QString TF_Faturamento::DiretorioTemporario() {
    return QDir::tempPath();
}

void TF_Faturamento::GeraArquivosExportacaoPedido(double Romaneio) {
    // Each row carries all that an export routine needs: the client's command, the order, its
    // company, the target folder and two fixed values. Only orders in state 'F' whose client has
    // an export with a command are selected, over the list and its child lists. None found means
    // nothing to do.
    auto q = Consulta(QStringLiteral(
        "SELECT AF.COMANDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, :DIRETORIO DIRETORIO, 'D' SITUACAO_NOTA, 1 GERA_LOG "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "JOIN VELDA_VEN.ARQUIVO_FATURAMENTO AF ON AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO "
        "WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO AND P.SITUACAO = 'F' "
        "AND AF.COMANDO IS NOT NULL ORDER BY P.SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("DIRETORIO"))->SetAsString(DiretorioTemporario());
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(Romaneio);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        TExportacaoPedido rotina = nullptr;
        // A command that cannot be loaded is reported and the loop goes on to the next order. The
        // try covers the search alone: an error raised by the routine itself leaves the loop and
        // is shown by b_faturarClick.
        try {
            rotina = TabelaExportacoes<TExportacaoPedido>::Instancia().Busca(Texto(*q, QStringLiteral("COMANDO")));
        } catch (const ErroCarregandoDll&) {
            ui::MessageDlg(QStringLiteral("Não foi possível gerar os arquivos de Exportação de Pedido!"), ui::mtError,
                           ui::MsgDlgButtons{ui::mbOK});
            continue;
        }
        // The routine gets the live query and reads its order from the current row. It must leave
        // the cursor where it is, or orders would be skipped or repeated.
        rotina(q.get());
    }
}

void TF_Faturamento::LimpaEnvioArquivoFaturamento(double Romaneio) {
    // Removes only the entries with SITUACAO_ENVIO 0; those in any other state are kept. The
    // orders of the child lists are included.
    ExecutaBloco(QStringLiteral(
                     "DELETE FROM VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO WHERE SITUACAO_ENVIO = 0 AND SEQUENCIAL_PEDIDO IN "
                     "(SELECT P.SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R "
                     "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                     "WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO)"),
                 Romaneio);
    // After the invoicing transaction, on its own: the session keeps nothing open behind the click.
    Data_Base().CommitAtOnce();
}

// The notes of the list and its child lists are handed over through the table VELDA.CLAUSULA_IN:
// key 7 holds the fiscal note ids, key 9 the outgoing note sequences. The statements and screens
// used afterwards read the selection from there, so the keys must stay filled until the slips are
// done and be emptied afterwards.
void TF_Faturamento::GeraBoletosRomaneio(bool SomenteLinhaDigitavel, double Romaneio,
                                         std::function<void()>* aviso) {
    auto notas = Consulta(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA N "
        "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO "
        "WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
    notas->SetName(QStringLiteral("Q_Notas"));
    notas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(Romaneio);
    notas->Open();
    // The keys are cleared on the way out, also after an error: then the error already raised is the one
    // shown (a destructor that threw would end the program).
    struct LimpaChaves {
        // Tells the destructor that the normal exit takes care of the clearing. It then does
        // nothing, and an error in that clearing can reach the caller.
        bool limpas = false;
        ~LimpaChaves() {
            if (limpas) return;
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            } catch (...) {
            }
        }
    } limpa;
    // Emptied before filling as well: rows left under these keys by other work would add foreign
    // notes to the selection.
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
    for (; !notas->Eof(); notas->Next()) {
        InsereClausulaIn(7, notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
        InsereClausulaIn(9, notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    }
    // Reads key 7, so it can be opened only after the loop above has filled it. The newest note
    // comes first, and its company is the one given to the slip screen.
    auto documentos = Consulta(QStringLiteral(
        "SELECT N.CODIGO_EMPRESA, N.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA N "
        "WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7) "
        "ORDER BY N.SEQUENCIAL_NOTA_SAIDA DESC"));
    documentos->SetName(QStringLiteral("Q_Documentos_Financeiros"));
    documentos->Open();

    // The slip screen is held in a global and freed by its guard on any exit. Guards end in
    // reverse order: the document screen, then this one, and the keys last, so the selection
    // outlives both screens.
    F_eDocImpressaoBoleto = new TF_eDocImpressaoBoleto(&ui::Application::Instance());
    struct LiberaBoleto {
        ~LiberaBoleto() {
            if (F_eDocImpressaoBoleto) F_eDocImpressaoBoleto->Free();
            F_eDocImpressaoBoleto = nullptr;
        }
    } liberaBoleto;
    F_eDocImpressaoBoleto->Faturamento = true;
    F_eDocImpressaoBoleto->Empresa = Numero(*documentos, QStringLiteral("CODIGO_EMPRESA"));
    // Without notes, neither the document screen nor any slip is made, and only the cleaning
    // remains.
    if (!notas->IsEmpty()) {
        F_eDoc = new TF_eDoc(&ui::Application::Instance());
        struct LiberaEDoc {
            ~LiberaEDoc() {
                if (F_eDoc) F_eDoc->Free();
                F_eDoc = nullptr;
            }
        } liberaEDoc;
        // Slips are generated only if each account involved is approved. Otherwise the method ends
        // normally, and the invoicing continues without them.
        if (BoletosHomologados(aviso))
            F_eDocImpressaoBoleto->GerenciarGeracaoBoleto(opVisualizar, false, SomenteLinhaDigitavel);
    }
    // Set before the clearing and not after it: if the clearing fails, the destructor must not try
    // again while that error is on its way out.
    limpa.limpas = true;
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
}

bool TF_Faturamento::BoletosHomologados(std::function<void()>* aviso) {
    // The account of a title is its correspondent account, else its own, else that of its bank.
    // With no correspondent, own account 12 and bank account 30, account 12 is checked. DISTINCT
    // keeps many titles with the same collection kind and account down to one check.
    auto q = Consulta(QStringLiteral(
        "SELECT DISTINCT X.ID_ESPECIE_COBRANCA, X.SEQ_CONTA, CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA "
        "FROM (SELECT TR.ID_ESPECIE_COBRANCA, NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, "
        "B.SEQUENCIAL_CONTA_CORRENTE)) SEQ_CONTA FROM VELDA_FIN.TITULO_RECEBER TR "
        "JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER "
        "JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA "
        "LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO "
        "WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7)) X "
        "LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = X.SEQ_CONTA "
        "ORDER BY X.ID_ESPECIE_COBRANCA, X.SEQ_CONTA"));
    q->Open();
    // Starts as false, so notes without any title count as not approved and no slip is generated.
    // Otherwise the last check decides, and since the loop stops at the first refusal, true means
    // that each one passed.
    bool resposta = false;
    for (; !q->Eof(); q->Next()) {
        const QString conta = Texto(*q, QStringLiteral("CONTA"));
        const QVariant especie = q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value();
        const QVariant seqConta = q->FieldByName(QStringLiteral("SEQ_CONTA"))->Value();
        // With `aviso`, the refusal's warning is left for the caller to give when its writes are committed.
        resposta = BoletoHomologado(conta, aviso ? 0 : 1, especie, seqConta);
        if (!resposta) {
            // Repeats the check later with the warning turned on. The values are captured by copy
            // because the query they came from is gone by the time the caller runs it.
            if (aviso) *aviso = [conta, especie, seqConta] { BoletoHomologado(conta, 1, especie, seqConta); };
            break;
        }
    }
    return resposta;
}

// The company is matched with the carriers by its CGC: the setting counts only when the company is
// its own carrier. If several carriers share the CGC, the one with the lowest sequence decides;
// none at all means no automatic manifest.
bool TF_Faturamento::EmpresaGeraMDFeAutomatico(double Empresa) {
    auto q = Consulta(QStringLiteral(
        "SELECT NVL(T.GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO FROM VELDA_VEN.TRANSPORTADORA T "
        "JOIN VELDA_FIS.EMPRESA E ON E.CGC = T.CGC WHERE E.CODIGO_EMPRESA = :EMPRESA "
        "ORDER BY T.SEQUENCIAL_TRANSPORTADORA"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(Empresa);
    q->Open();
    return !q->IsEmpty() && Numero(*q, QStringLiteral("GERA_MDFE_AUTOMATICO")) == 1;
}

// Counts items that have a product account of entry with a material of known fiscal type and at
// least one lot. Only orders attached directly to this list are considered, not those of its child
// lists.
bool TF_Faturamento::RomaneioPossuiReclassificacao(double Romaneio) {
    auto q = Consulta(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.PEDIDO P "
        "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQUENCIAL_CONTA_CORRENTE_PROD = I.SEQ_CONTA_CORRENTE_ENTRADA "
        "JOIN VELDA_MAT.MATERIAL M ON M.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO "
        "JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD "
        "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE L "
        "JOIN VELDA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO "
        "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(Romaneio);
    q->Open();
    return Numero(*q, QStringLiteral("QUANTIDADE")) > 0;
}

void TF_Faturamento::EnviaReclassificacao(const QString& Romaneio, const QString& Operacao) {
    // The list is tested first, so the integration setting is consulted only when there is
    // something to send. Either one missing ends the call without an error. The number arrives as
    // text, and a text that is not a number becomes 0, which is looked up as list 0.
    if (!RomaneioPossuiReclassificacao(TextoParaNumero(Romaneio, 0)) ||
        !RecursoIntegracaoHabilitado(QStringLiteral("CorvanaWebhooks"), QStringLiteral("Reclassificacao")))
        return;
    try {
        auto reclassificacao = std::make_unique<TReclassificacao>();
        QString resultado;
        reclassificacao->Post_Reclassificacao(Romaneio, Operacao, resultado, QStringLiteral("N"), QStringLiteral("FAT"));
        // An answer other than "OK" is turned into an error, so a refusal by the service stops the
        // invoicing just as a failed connection does.
        if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + QString::fromUtf8(e.what()));
    }
}

// ---- Withheld ICMS-ST and the audit row ------------------------------------------------------------------

int TF_Faturamento::UtilizaICMSSTRet(double ARomaneio) {
    // The tax group row has to fit the product, the order's category and the region of the
    // client's state at once, so the same product may count for one client and not for another.
    // Only situation '060' with the calculation switched on is counted. Zero lets b_faturarClick
    // skip the stock check.
    auto q = Consulta(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.ITEM_PEDIDO I "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "JOIN VELDA_MAT.ESTADO E ON E.UF = C.UF "
        "JOIN VELDA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS "
        "AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = E.CODIGO_REGIAO_UF "
        "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND G.CODIGO_SITUACAO_TRIBUTARIA = '060' "
        "AND G.CALCULA_ICMSST_RETIDO_ANT = 1"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(ARomaneio);
    q->Open();
    return q->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger();
}

bool TF_Faturamento::VerificaICMSRetido(double ASequencial) {
    // The quantities are added up per product first, so two items of 10 and 15 are compared as 25
    // and cannot each pass on a stock of 20.
    auto q = Consulta(QStringLiteral(
        "SELECT I.SEQUENCIAL_PRODUTO, SUM(I.QUANTIDADE) QUANTIDADE FROM VELDA_VEN.ITEM_PEDIDO I "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO "
        "GROUP BY I.SEQUENCIAL_PRODUTO ORDER BY I.SEQUENCIAL_PRODUTO"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(ASequencial);
    q->Open();
    // The entry stock of the list's own company: under "<Todas>" the combo's key is 0, which has none.
    const double empresaRomaneio = Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"));
    // The first product without enough stock settles the answer. A list without items gives no
    // rows and counts as sufficient.
    for (; !q->Eof(); q->Next())
        if (!ExisteQtdSuficiente(Numero(*q, QStringLiteral("QUANTIDADE")),
                                 RetornaMaterial(Numero(*q, QStringLiteral("SEQUENCIAL_PRODUTO"))), empresaRomaneio))
            return false;
    return true;
}

double TF_Faturamento::RetornaMaterial(double ASequencial) {
    auto q = Consulta(QStringLiteral(
        "SELECT M.CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO P JOIN VELDA_MAT.MATERIAL M "
        "ON M.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO"));
    q->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(ASequencial);
    q->Open();
    // Zero stands for a product without a material, so the caller needs no test of its own: the
    // search for entries simply runs with material 0.
    return q->IsEmpty() ? 0.0 : Numero(*q, QStringLiteral("CODIGO_MATERIAL"));
}

bool TF_Faturamento::ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa) {
    // Only entries of the company with withheld ICMS-ST, both value and base above zero, are added
    // up. NVL turns a sum over no rows into 0, so an absent material counts as no stock instead of
    // null.
    auto q = Consulta(QStringLiteral(
        "SELECT NVL(SUM(I.QUANTIDADE), 0) QUANTIDADE FROM VELDA_MAT.ITEM_ENTRADA I "
        "JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
        "WHERE N.CODIGO_EMPRESA = :EMPRESA AND I.CODIGO_MATERIAL = :MATERIAL AND I.VALOR_ICMS_ST_RETIDO > 0 "
        "AND I.BASE_CALCULO_ICMS_ST_RETIDO > 0 AND I.QUANTIDADE > 0"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(AEmpresa);
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(AMaterial);
    q->Open();
    // Equality is enough: 25 entered against 25 needed passes, 24.999 does not.
    return ComparaDecimais(3, Numero(*q, QStringLiteral("QUANTIDADE")), AQtd) >= 0;
}

bool TF_Faturamento::GeraLogVelda(double sequencial) {
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (!ativa.isValid() || ativa.isNull() || ativa.toDouble() != 0) return false;
    auto q = Consulta(QStringLiteral(
        "INSERT INTO VELDA.LOG_VELDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL) "
        "VALUES (USER, SYSDATE, 'F_Faturamento', 'Insert', :OBSERVACAO, NULL, NULL, NULL)"));
    q->SetName(QStringLiteral("Q_Log_Velda"));
    q->ParamByName(QStringLiteral("OBSERVACAO"))
        ->SetAsString(QStringLiteral("SEQUENCIAL_ROMANEIO ") + rtl::FloatToStr(sequencial) +
                      QStringLiteral(" - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi "
                                     "encontrado quantidade suficiente de alguns produtos nas Notas de Entrada."));
    // The user and the time are taken from the database session by the statement itself, and the
    // list's number is part of the text, where it can be searched for.
    q->ExecSQL();
    // The audit row stands on its own, before the invoicing transaction.
    Data_Base().CommitAtOnce();
    return true;
}

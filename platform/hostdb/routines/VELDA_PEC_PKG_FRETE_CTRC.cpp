// VELDA_PEC.PKG_FRETE_CTRC: what the freight-bill list asks of the freight package. Cancelling marks
// the bill cancelled by the session's user; generating its notes records the title data handed over
// (the notes and titles themselves are the package's); undoing its notes drops the outgoing freight
// note the package generated for the bill, the bill's link to it and the recorded title data.
// Generating freight from invoiced notes creates one pending bill, dated today, for each outgoing note
// listed in VELDA.CLAUSULA_IN key 1, with the composition the screen handed over, numbered from the
// company's CT-e counter under the write lock. The calling blocks commit.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {

QVariant proximoNumeroCte(Connection& c, const QVariant& empresa);  // VELDA_MAT_GERAR_NUMERO_CTE.cpp

namespace {

void CancelaFrete(Connection& c, const QVariant& id) {
    Binds b{{QStringLiteral("ID"), id}};
    c.execute(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER "
                             "WHERE ID_FRETE_CTRC = :ID"),
              b);
}

void DesfazerNota(Connection& c, const QVariant& id) {
    Binds b{{QStringLiteral("ID"), id}};
    c.execute(QStringLiteral(
                  "DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
                  "(SELECT SEQUENCIAL_NOTA_SAIDA_FRETE FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)"),
              b);
    c.execute(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = NULL "
                             "WHERE ID_FRETE_CTRC = :ID"),
              b);
    c.execute(QStringLiteral("DELETE FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA WHERE ID_FRETE_CTRC = :ID"), b);
}

void GeraNota(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("ID"), a[0]}, {QStringLiteral("OCP"), a[1]},  {QStringLiteral("OBS"), a[2]},
            {QStringLiteral("VP"), a[3]}, {QStringLiteral("OCR"), a[4]},  {QStringLiteral("ESP"), a[5]},
            {QStringLiteral("VR"), a[6]}, {QStringLiteral("OBSR"), a[7]}, {QStringLiteral("ER"), a[8]},
            {QStringLiteral("EP"), a[9]}};
    c.execute(
        QStringLiteral(
            "INSERT INTO VELDA_PEC.FRETE_CTRC_GERA_NOTA (ID_FRETE_CTRC, OBJETO_CUSTO_PAGAR, OBSERVACAO, "
            "VENCIMENTO_PAGAR, OBJETO_CUSTO_RECEBER, ESPECIE_COBRANCA_RECEBER, VENCIMENTO_RECEBER, "
            "OBSERVACAO_RECEBER, EMPENHO_RECEBER, EMPENHO_PAGAR) "
            "VALUES (:ID, :OCP, :OBS, :VP, :OCR, :ESP, :VR, :OBSR, :ER, :EP)"),
        b);
}

// The eleven values of "Gerar Frete", in the order the screen passes them.
void GerarFrete(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("ROMANEIO"), a[0]},  {QStringLiteral("REMETENTE"), a[1]},
            {QStringLiteral("PRECO"), a[2]},     {QStringLiteral("NATUREZA"), a[3]},
            {QStringLiteral("QUEM_PAGA"), a[4]}, {QStringLiteral("OBSERVACAO"), a[5]},
            {QStringLiteral("TRANSP"), a[6]},    {QStringLiteral("CONSIDERAR"), a[7]},
            {QStringLiteral("VALOR"), a[8]},     {QStringLiteral("PESO_NOTA"), a[9]},
            {QStringLiteral("TIPO"), a[10]},     {QStringLiteral("NOTA"), QVariant()}};
    QList<QVariant> notas;
    {
        auto q = c.prepare(QStringLiteral(
            "SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO IS NOT NULL ORDER BY NUMERO"));
        q->execute();
        while (q->next()) notas << q->value(0);
    }
    // Bill by bill, each taking its company's next number.
    takeWriteLock(c);
    for (const QVariant& nota : notas) {
        b.set(QStringLiteral("NOTA"), nota);
        // The company's CT-e counter, which the bill screen's GERAR_NUMERO_CTE draws from too.
        Binds n{{QStringLiteral("NOTA"), nota}};
        const QVariant empresa = c.selectValue(
            QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), n);
        if (!empresa.isValid()) continue;  // no such note: no bill
        b.set(QStringLiteral("NUMERO"), proximoNumeroCte(c, empresa));
        // Value per ton over the weight charged; the carried notes' numbers as the manifest lists them.
        c.execute(
            QStringLiteral(
                "INSERT INTO VELDA_PEC.FRETE_CTRC (ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_ROMANEIO,\n"
                "       DATA_GERACAO, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, SITUACAO, LIBERADO,\n"
                "       QUEMPAGA, TIPO_FRETE, ID_PRECO_FRETE, ID_NATUREZA_CARGA, PESO_FATURA, PESO_FRETE,\n"
                "       VALOR_SUBTOTAL, VALOR_TOTAL, TRANSPORTADORA, ID_ENTIDADE_REMETENTE,\n"
                "       ID_ENTIDADE_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, OBSERVACAO,\n"
                "       NOTA_PROPRIA, NOTA_SAIDA_TRANSPORTADA, TOTAL_NF_TRANSPORTADA, NOTAS_MANIFESTO,\n"
                "       USUARIO_INCLUSAO)\n"
                "SELECT VELDA_PEC.SQ_FRETE_CTRC.NEXTVAL, N.SEQUENCIAL_NOTA_SAIDA, :ROMANEIO, SYSDATE,\n"
                "       N.CODIGO_EMPRESA,\n"
                "       :NUMERO,\n"
                "       'U', TRUNC(SYSDATE), 'P', 0, :QUEM_PAGA, :TIPO, :PRECO,\n"
                "       :NATUREZA, :PESO_NOTA, :CONSIDERAR, ROUND(:VALOR * :CONSIDERAR / 1000, 2),\n"
                "       ROUND(:VALOR * :CONSIDERAR / 1000, 2), :TRANSP, :REMETENTE, CL.ID_ENTIDADE,\n"
                "       R.CODIGO_CIDADE, D.CODIGO_CIDADE, SUBSTR(:OBSERVACAO, 1, 200), 1, N.NOTA_SAIDA,\n"
                "       N.VALOR_TOTAL, TO_CHAR(N.NOTA_SAIDA), USER\n"
                "  FROM VELDA_MAT.NOTA_SAIDA N\n"
                "  LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                "  LEFT JOIN VELDA_VEN.ENTIDADE R ON R.ID_ENTIDADE = :REMETENTE\n"
                "  LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = CL.ID_ENTIDADE\n"
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
            b);
    }
}

const RoutineRegistrar registrar{
    procedure("VELDA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", {in("P_ID_FRETE_CTRC")},
              [](Connection& c, RoutineArgs& a) { CancelaFrete(c, a[0]); }),
    procedure("VELDA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", {in("P_ID_FRETE_CTRC")},
              [](Connection& c, RoutineArgs& a) { DesfazerNota(c, a[0]); }),
    procedure(
        "VELDA_PEC.PKG_FRETE_CTRC.GERA_NOTA",
        {in("P_ID_FRETE_CTRC"), in("P_OBJETO_CUSTO_PAGAR"), in("P_OBSERVACAO"), in("P_VENCIMENTO_PAGAR"),
         in("P_OBJETO_CUSTO_RECEBER"), in("P_ESPECIE_COBRANCA_RECEBER"), in("P_VENCIMENTO_RECEBER"),
         in("P_OBSERVACAO_RECEBER"), in("P_EMPENHO_RECEBER"), in("P_EMPENHO_PAGAR")},
        [](Connection& c, RoutineArgs& a) { GeraNota(c, a); }),
    procedure(
        "VELDA_PEC.PKG_FRETE_CTRC.GERAR_FRETE",
        {in("P_SEQUENCIAL_ROMANEIO"), in("P_ID_ENTIDADE_REMETENTE"), in("P_ID_PRECO_FRETE"),
         in("P_ID_NATUREZA_CARGA"), in("P_QUEM_PAGA"), in("P_OBSERVACAO"), in("P_SEQUENCIAL_TRANSPORTADORA"),
         in("P_CONSIDERAR_PESO"), in("P_VALOR_FRETE"), in("P_PESO_NOTA"), in("P_TIPO_FRETE")},
        [](Connection& c, RoutineArgs& a) { GerarFrete(c, a); }),
};

}  // namespace
}  // namespace hostdb::routines

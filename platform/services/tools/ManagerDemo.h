// What the demo's document manager keeps of the installation it serves, as corvana-edoc-manager loads it on
// every start: the documents its companies (MENSAGEIRO "M") issued through it in an earlier run, so that a
// manager restarted on the same installation answers for them as it did before it stopped.
#pragma once

#include <QSet>
#include <QString>
#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/services/EdocManagerServer.h"

namespace ferramenta {

namespace detalhe {

// The documents of `tipo` the manager keeps already (the demo's own, or those loaded before).
inline QSet<QString> ChavesConhecidas(const services::EdocManagerServer& manager, const QString& tipo) {
    QSet<QString> chaves;
    for (const auto& d : manager.Documentos(tipo)) chaves.insert(d.Campo(QStringLiteral("chave")));
    return chaves;
}

// Each row of `sql` (key, situation letter, number, series, protocol, authorisation moment, stored XML,
// cancellation protocol, cancellation moment, cancellation XML; moments as dd/mm/yyyy hh24:mi:ss) as a
// document of `tipo`, authorised or cancelled with the installation's protocol and XML; `documento` names
// the kind in the reasons ("NF-e", "CT-e"...). A key the manager keeps already stays as it is.
inline void CarregaDocumentosManager(hostdb::Connection& conexao, services::EdocManagerServer& manager,
                                     const QString& tipo, const QString& documento, const QString& sql) {
    QSet<QString> conhecidas = ChavesConhecidas(manager, tipo);
    auto q = conexao.prepare(sql);
    q->execute();
    while (q->next()) {
        const QString chave = q->value(0).toString();
        if (chave.isEmpty() || conhecidas.contains(chave)) continue;
        const QString letra = q->value(1).toString();
        const QString xml = q->value(6).toString();
        services::EdocManagerServer::Documento d;
        d.campos = {{QStringLiteral("chave"), chave},
                    {QStringLiteral("nnf"), q->value(2).toString()},
                    {QStringLiteral("numero"), q->value(2).toString()},
                    {QStringLiteral("serie"), q->value(3).toString()},
                    {QStringLiteral("nprotenvio"), q->value(4).toString()},
                    {QStringLiteral("dtautorizacao"), q->value(5).toString()},
                    {QStringLiteral("xml"), xml},
                    {QStringLiteral("xmldestinatario"), xml.isEmpty() ? QString()
                                                                      : QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>")}};
        if (letra == QLatin1String("C")) {
            d.campos[QStringLiteral("situacao")] = QStringLiteral("CANCELADA");
            d.campos[QStringLiteral("cstat")] = QStringLiteral("135");
            d.campos[QStringLiteral("xmotivo")] = QStringLiteral("Cancelamento de %1 homologado").arg(documento);
            d.campos[QStringLiteral("nprotcanc")] = q->value(7).toString();
            d.campos[QStringLiteral("dtcancelamento")] = q->value(8).toString();
            const QString cancelamento = q->value(9).toString();
            if (!cancelamento.isEmpty())
                d.campos[QStringLiteral("xmlcancdestinatario")] =
                    QStringLiteral("<![CDATA[") + cancelamento + QStringLiteral("]]>");
        } else if (letra == QLatin1String("E")) {
            d.campos[QStringLiteral("situacao")] = QStringLiteral("ENCERRADA");
            d.campos[QStringLiteral("cstat")] = QStringLiteral("135");
            d.campos[QStringLiteral("xmotivo")] = QStringLiteral("Evento registrado e vinculado a MDF-e");
        } else {
            d.campos[QStringLiteral("situacao")] = QStringLiteral("AUTORIZADA");
            d.campos[QStringLiteral("cstat")] = QStringLiteral("100");
            d.campos[QStringLiteral("xmotivo")] = QStringLiteral("Autorizado o uso da %1").arg(documento);
        }
        manager.AdicionaDocumento(tipo, d);
        conhecidas.insert(chave);
    }
}

}  // namespace detalhe

// The manager companies' documents the installation holds as authorised, cancelled (or, an MDF-e, closed)
// with a protocol or their authorised XML (an NF-e left in processing or typing with its protocol and nfeProc
// stored, as a cancellation that got no answer leaves it, is authorised still): the NF-e with their nfeProc
// and cancellation event, the NFC-e of
// the point of sale, the CT-e and MDF-e; and the NF-e's correction letters and cancellations as the events
// the event view lists. Their consults, resolves, prints and events are answered from them, and a key held
// as authorised is never issued again.
inline void CarregaBaseManager(hostdb::Connection& conexao, services::EdocManagerServer& manager) {
    const QString momento = QStringLiteral("'DD/MM/YYYY HH24:MI:SS'");
    detalhe::CarregaDocumentosManager(
        conexao, manager, QStringLiteral("nfe"), QStringLiteral("NF-e"),
        QStringLiteral("SELECT NF.CHAVE_ACESSO, NF.SITUACAO, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.NUMERO_PROTOCOLO, "
                       "TO_CHAR(NF.DATA_AUTORIZACAO, %1), NF.ARQUIVO_NFE, NF.NUMERO_PROTOCOLO_CANCELAMENTO, "
                       "TO_CHAR(NF.DATA_CANCELAMENTO, %1), NF.XML_CANCELAMENTO FROM VELDA_NFE.NOTA_FISCAL NF, "
                       "VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND P.MENSAGEIRO = 'M' "
                       "AND NF.CHAVE_ACESSO IS NOT NULL AND SUBSTR(NF.CHAVE_ACESSO, 21, 2) = '55' AND ((NF.SITUACAO IN ('A', 'C') "
                       "AND (NF.NUMERO_PROTOCOLO IS NOT NULL OR INSTR(NF.ARQUIVO_NFE, '</nfeProc>') > 0)) OR "
                       "(NF.SITUACAO IN ('P', 'D') AND NF.NUMERO_PROTOCOLO IS NOT NULL AND INSTR(NF.ARQUIVO_NFE, '</nfeProc>') > 0)) "
                       "ORDER BY NF.ID_NOTA_FISCAL")
            .arg(momento));
    detalhe::CarregaDocumentosManager(
        conexao, manager, QStringLiteral("nfce"), QStringLiteral("NFC-e"),
        QStringLiteral("SELECT C.CHAVE_ACESSO, C.SITUACAO, C.NUMERO_DOCUMENTO, C.SERIE_NFE, C.NUMERO_PROTOCOLO, "
                       "TO_CHAR(C.DATA_AUTORIZACAO, %1), C.XML_SEFAZ, C.CANCELAMENTO_PROTOCOLO, NULL, NULL "
                       "FROM VELDA_PDV.CUPOM C, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
                       "AND P.MENSAGEIRO = 'M' AND C.CHAVE_ACESSO IS NOT NULL AND SUBSTR(C.CHAVE_ACESSO, 21, 2) = '65' "
                       "AND C.SITUACAO IN ('A', 'C') AND (C.NUMERO_PROTOCOLO IS NOT NULL OR "
                       "INSTR(C.XML_SEFAZ, '</nfeProc>') > 0) ORDER BY C.CHAVE_ACESSO")
            .arg(momento));
    detalhe::CarregaDocumentosManager(
        conexao, manager, QStringLiteral("cte"), QStringLiteral("CT-e"),
        QStringLiteral("SELECT C.CHAVE_ACESSO, C.SITUACAO, C.NUMERO_DOCUMENTO, C.SERIE, C.NUMERO_PROTOCOLO, "
                       "TO_CHAR(C.DATA_AUTORIZACAO, %1), C.ARQUIVO_CTE, C.NUMERO_PROTOCOLO_CANCELAMENTO, "
                       "TO_CHAR(C.DATA_CANCELAMENTO, %1), C.XML_CANCELAMENTO FROM VELDA_FIS.CTE C, VELDA_NFE.PARAMETROS P "
                       "WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND P.MENSAGEIRO = 'M' AND C.CHAVE_ACESSO IS NOT NULL "
                       "AND C.SITUACAO IN ('A', 'C') AND C.NUMERO_PROTOCOLO IS NOT NULL ORDER BY C.ID_CTE")
            .arg(momento));
    detalhe::CarregaDocumentosManager(
        conexao, manager, QStringLiteral("mdfe"), QStringLiteral("MDF-e"),
        QStringLiteral("SELECT M.CHAVE_ACESSO, M.SITUACAO_MDFE, M.NUMERO_MDFE, M.SERIE, M.NUMERO_PROTOCOLO, "
                       "TO_CHAR(M.DATA_AUTORIZACAO, %1), NULL, M.NUMERO_PROTOCOLO_CANCELAMENTO, NULL, NULL "
                       "FROM VELDA_FIS.MDFE M, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
                       "AND P.MENSAGEIRO = 'M' AND M.CHAVE_ACESSO IS NOT NULL AND M.SITUACAO_MDFE IN ('A', 'C', 'E') "
                       "AND M.NUMERO_PROTOCOLO IS NOT NULL ORDER BY M.ID_MDFE")
            .arg(momento));

    // The NF-e's events the manager registered: the correction letters (their procEventoNFe) and the
    // cancellations, listed by the event view as before the restart (a letter's print is its newest).
    QSet<QString> eventos;
    for (const auto& e : manager.Documentos(QStringLiteral("nfe-eventos")))
        eventos.insert(e.Campo(QStringLiteral("chavenota")) + QLatin1Char('|') + e.Campo(QStringLiteral("protocolo")));
    // Each keeps the handle the installation fetched it by; one never fetched takes the next past every
    // stored handle, so that the event view's fetch adds it once and a later event never takes a stored one.
    long long proximoHandle =
        conexao.selectValue(QStringLiteral("SELECT NVL(MAX(HANDLE_EDOC), 0) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS")).toLongLong();
    const auto evento = [&](const QString& chave, const QString& tipo, const QString& protocolo,
                            const QString& momentoEvento, const QString& xml, const QVariant& handle) {
        if (chave.isEmpty() || protocolo.isEmpty() || eventos.contains(chave + QLatin1Char('|') + protocolo)) return;
        services::EdocManagerServer::Documento e;
        e.campos = {{QStringLiteral("chavenota"), chave},
                    {QStringLiteral("handle"), handle.isNull() || !handle.isValid() ? QString::number(++proximoHandle)
                                                                                    : handle.toString()},
                    {QStringLiteral("datahoraevento"), momentoEvento},
                    {QStringLiteral("tipo"), tipo},
                    {QStringLiteral("protocolo"), protocolo},
                    {QStringLiteral("situacao"), QStringLiteral("135")},
                    {QStringLiteral("motivo"), QStringLiteral("Evento registrado e vinculado a NF-e")},
                    {QStringLiteral("xmldestinatario"), QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>")}};
        manager.AdicionaDocumento(QStringLiteral("nfe-eventos"), e);
        eventos.insert(chave + QLatin1Char('|') + protocolo);
    };
    const QString momentoEvento = QStringLiteral("'YYYY-MM-DD HH24:MI:SS'");
    auto q = conexao.prepare(
        QStringLiteral("SELECT NF.CHAVE_ACESSO, 'Carta de Correção', C.NUMERO_PROTOCOLO, TO_CHAR(C.DATA_REGISTRO_EVENTO, %1), "
                       "C.XML, C.SEQUENCIAL_EVENTO, (SELECT MAX(E.HANDLE_EDOC) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS E WHERE "
                       "E.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND E.PROTOCOLO = C.NUMERO_PROTOCOLO) FROM VELDA_NFE.NOTA_FISCAL_CCE C, VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.PARAMETROS P "
                       "WHERE NF.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
                       "AND P.MENSAGEIRO = 'M' AND NF.CHAVE_ACESSO IS NOT NULL AND C.NUMERO_PROTOCOLO IS NOT NULL "
                       "UNION ALL SELECT NF.CHAVE_ACESSO, 'Cancelamento', NF.NUMERO_PROTOCOLO_CANCELAMENTO, "
                       "TO_CHAR(NF.DATA_CANCELAMENTO, %1), NF.XML_CANCELAMENTO, 0, (SELECT MAX(E.HANDLE_EDOC) FROM "
                       "VELDA_NFE.NOTA_FISCAL_EVENTOS E WHERE E.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND "
                       "E.PROTOCOLO = NF.NUMERO_PROTOCOLO_CANCELAMENTO) FROM VELDA_NFE.NOTA_FISCAL NF, "
                       "VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND P.MENSAGEIRO = 'M' "
                       "AND NF.CHAVE_ACESSO IS NOT NULL AND NF.SITUACAO = 'C' AND NF.NUMERO_PROTOCOLO_CANCELAMENTO IS NOT NULL "
                       "ORDER BY 4, 6")
            .arg(momentoEvento));
    q->execute();
    while (q->next())
        evento(q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
               q->value(4).toString(), q->value(6));
}

}  // namespace ferramenta

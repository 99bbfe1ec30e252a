// What the demo's tax authority holds of the installation it serves, as corvana-edoc-manager loads it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

namespace ferramenta {

// The day the demo installation was made: the notes the document manager keeps for it (loading list
// 8001's NF-e 1002 among them) are of that day. Today for an installation without that note.
inline QDate DiaDaDemo(hostdb::Connection& conexao) {
    const QVariant dia = conexao.selectValue(
        QStringLiteral("SELECT MAX(TRUNC(DATA_EMISSAO)) FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8102"));
    return dia.isValid() && !dia.isNull() ? dia.toDateTime().date() : rtl::HojeNaMaquina();
}

// Each row of `sql` (key, situation, protocol, authorisation moment, id) as the document's answer at the
// authority, handed to `define`: authorised with `autorizado`, or cancelled (101, `cancelado`) for situation
// 'C'; without a stored protocol, one made of its id.
inline void CarregaDocumentos(
    hostdb::Connection& conexao, const QString& sql, const QString& autorizado, const QString& cancelado,
    const std::function<void(const QString& chave, const QString& situacao, services::SefazServer::ResultadoNFe&)>& define) {
    auto q = conexao.prepare(sql);
    q->execute();
    while (q->next()) {
        services::SefazServer::ResultadoNFe r;
        if (!autorizado.isEmpty()) r.motivo = autorizado;
        if (q->value(1).toString() == QLatin1String("C")) {
            r.codigo = QStringLiteral("101");
            r.motivo = cancelado;
        }
        r.protocolo = q->value(2).toString();
        if (r.protocolo.isEmpty())
            r.protocolo = QStringLiteral("13526%1").arg(q->value(4).toLongLong(), 10, 10, QLatin1Char('0'));
        if (q->value(3).toString().size() > 1) r.dhRecbto = q->value(3).toString() + QStringLiteral("-04:00");
        define(q->value(0).toString(), q->value(1).toString(), r);
    }
}

// The installation's authorised and cancelled NF-e, CT-e and MDF-e and the NF-e's correction letters, in
// the authority's base: their consults, cancellations and next letters are answered from them.
inline void CarregaBaseAutoridade(hostdb::Connection& conexao, services::SefazServer& sefaz) {
    // The correction letters the installation's notes hold, registered at the authority: the component
    // companies' and the manager's alike (the manager transmits its letters to it), so that a note's next
    // letter takes the sequence after them.
    {
        auto cartas = conexao.prepare(QStringLiteral(
            "SELECT NF.CHAVE_ACESSO, C.SEQUENCIAL_EVENTO, C.NUMERO_PROTOCOLO, "
            "TO_CHAR(C.DATA_REGISTRO_EVENTO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_REGISTRO_EVENTO, 'HH24:MI:SS') FROM VELDA_NFE.NOTA_FISCAL_CCE C, "
            "VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.PARAMETROS P WHERE NF.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL "
            "AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND P.MENSAGEIRO IN ('N', 'C', 'M') AND NF.CHAVE_ACESSO IS NOT NULL "
            "AND C.NUMERO_PROTOCOLO IS NOT NULL"));
        cartas->execute();
        while (cartas->next()) {
            services::SefazServer::RespostaEvento r;
            r.protocolo = cartas->value(2).toString();
            r.dhRegEvento = cartas->value(3).toString() + QStringLiteral("-04:00");
            sefaz.AdicionaCartaCorrecao(cartas->value(0).toString(), cartas->value(1).toInt(), r);
        }
    }
    // The notes the authority holds (authorised and cancelled ones, with their protocols and
    // authorisation moments, and those sent whose receipt was never read, which it authorised), the
    // component companies' and the manager's alike (the manager transmits to it), so that their
    // consults, cancellations and letters are answered from them.
    {
        CarregaDocumentos(conexao, QStringLiteral(
            "SELECT NF.CHAVE_ACESSO, NF.SITUACAO, NF.NUMERO_PROTOCOLO, "
            "TO_CHAR(NF.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(NF.DATA_AUTORIZACAO, 'HH24:MI:SS'), "
            "NF.ID_NOTA_FISCAL "
            "FROM VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
            "AND P.MENSAGEIRO IN ('N', 'C', 'M') AND NF.CHAVE_ACESSO IS NOT NULL AND (NF.SITUACAO IN ('A', 'C') "
            "OR (NF.SITUACAO = 'P' AND NF.NUMERO_RECIBO IS NOT NULL))"),
                          QString(), QStringLiteral("Cancelamento de NF-e homologado"),
                          [&sefaz](const QString& chave, const QString&, services::SefazServer::ResultadoNFe& r) {
                              sefaz.DefineNFe(chave, r);
                          });
    }
    // The component companies' CT-e and MDF-e the authority holds (authorised, cancelled and, for the
    // MDF-e, closed ones; those in processing were sent and authorised there, their reply never read),
    // and the CT-e the incoming register lists as authorised or cancelled by their carriers, so that the
    // resolves and the incoming consults are answered from them.
    {
        CarregaDocumentos(conexao, QStringLiteral(
            "SELECT C.CHAVE_ACESSO, C.SITUACAO, C.NUMERO_PROTOCOLO, "
            "TO_CHAR(C.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_AUTORIZACAO, 'HH24:MI:SS'), "
            "C.ID_CTE FROM VELDA_FIS.CTE C, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
            "AND P.MENSAGEIRO IN ('N', 'C') AND C.CHAVE_ACESSO IS NOT NULL AND C.SITUACAO IN ('A', 'C', 'P') "
            "UNION ALL SELECT R.CHAVE, DECODE(R.SITUACAO_NFE, 'AUTORIZADA', 'A', 'CANCELADA', 'C', R.SITUACAO_NFE), "
            "NULL, NULL, R.ID_MDECONSULTARETORNO FROM VELDA_FIS.MDE_CONSULTARETORNO R WHERE R.TIPO_CONSULTA = 'CTE' "
            "AND R.CHAVE IS NOT NULL AND R.SITUACAO_NFE IN ('A', 'AUTORIZADA', 'C', 'CANCELADA')"),
                          QStringLiteral("Autorizado o uso do CT-e"), QStringLiteral("Cancelamento de CT-e homologado"),
                          [&sefaz](const QString& chave, const QString&, services::SefazServer::ResultadoNFe& r) {
                              sefaz.DefineCTe(chave, r);
                          });
        CarregaDocumentos(conexao, QStringLiteral(
            "SELECT M.CHAVE_ACESSO, M.SITUACAO_MDFE, M.NUMERO_PROTOCOLO, "
            "TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(M.DATA_AUTORIZACAO, 'HH24:MI:SS'), "
            "M.ID_MDFE FROM VELDA_FIS.MDFE M, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
            "AND P.MENSAGEIRO IN ('N', 'C') AND M.CHAVE_ACESSO IS NOT NULL "
            "AND M.SITUACAO_MDFE IN ('A', 'C', 'E', 'P')"),
                          QStringLiteral("Autorizado o uso do MDF-e"), QStringLiteral("Cancelamento de MDF-e homologado"),
                          [&sefaz](const QString& chave, const QString& situacao, services::SefazServer::ResultadoNFe& r) {
                              if (situacao == QLatin1String("E")) {
                                  r.codigo = QStringLiteral("132");
                                  r.motivo = QStringLiteral("Encerramento de MDF-e homologado");
                              }
                              sefaz.DefineMDFe(chave, r);
                          });
    }
}

}  // namespace ferramenta

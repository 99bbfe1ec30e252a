// Cargo-insurance endorsement call (see U_AverbacaoSeguro.h).

#include "edoc/dialogs/U_AverbacaoSeguro.h"

#include <QDomDocument>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/net/Soap.h"
#include "platform/rtl/SysUtils.h"

// In milliseconds and read afresh at each call, so a change applies from the next one. It also
// caps the connect time-out.
int TempoLimiteAverbacaoMs = 60000;

QString EnderecoServicoAverbacao() {
    return LeConfiguracaoInstalacao("CORVANA_ATM_URL", QStringLiteral("ATM"), QStringLiteral("Url"));
}

// The result tells three cases apart by retorno: -1, the struct's default, when no insurance row
// qualifies; 0 when the insurer has no web service in use; 1 when the call can be made.
TEnvioAverbacao CarregaDadosAverbacao(double id_cte) {
    TEnvioAverbacao dados;
    data::Query Q(&Data_Base(), QStringLiteral("Q_DadosAverbacao"));
    // NVL is needed because a null SITUACAO_AVERBACAO compared with 'C' is not true in SQL and
    // would drop a row that has no status yet. A CT-e may bring several insurance rows; only the
    // first is read, the one with the lowest ID_CTE_SEGURO.
    Q.SQL().Add(QStringLiteral(
        "SELECT C.ARQUIVO_CTE, C.XML_CANCELAMENTO, G.UTILIZA_WEB_SERVICE, G.CODIGO_ATM, G.USUARIO_WEB_SERVICE, "
        "G.SENHA_WEB_SERVICE FROM VELDA_FIS.CTE C JOIN VELDA_FIS.CTE_SEGURO S ON S.ID_CTE = C.ID_CTE JOIN "
        "VELDA_FIS.SEGURADORA G ON G.ID_SEGURADORA = S.ID_SEGURADORA WHERE C.ID_CTE = :ID_CTE AND C.TIPO_CTE = 0 AND "
        "S.RESPONSAVEL_SEGURO = 4 AND NVL(S.SITUACAO_AVERBACAO, 'P') <> 'C' ORDER BY S.ID_CTE_SEGURO"));
    Q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q.Open();
    if (Q.IsEmpty()) return dados;
    dados.utilizaWebService = Q.FieldByName(QStringLiteral("UTILIZA_WEB_SERVICE"))->AsInteger() == 1;
    dados.usuario = Q.FieldByName(QStringLiteral("USUARIO_WEB_SERVICE"))->AsString();
    dados.senha = Q.FieldByName(QStringLiteral("SENHA_WEB_SERVICE"))->AsString();
    dados.codAtm = Q.FieldByName(QStringLiteral("CODIGO_ATM"))->AsString();
    dados.xmlCte = Q.FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
    dados.xmlCteCancel = Q.FieldByName(QStringLiteral("XML_CANCELAMENTO"))->AsString();
    dados.retorno = dados.utilizaWebService ? 1 : 0;
    return dados;
}

TXMLAverbacao EnviaAverbacaoCTe(int pCancelamento, double id_cte) {
    const TEnvioAverbacao dados = CarregaDadosAverbacao(id_cte);
    // Returns before any network access. Apart from tipoRetorno the result stays empty, so callers
    // must look at that first.
    if (!dados.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = dados.retorno == -1 ? trNaoPossuiSeguradora : trNaoUtilizaWebService;
        return r;
    }
    net::SoapClient cliente;
    cliente.url = EnderecoServicoAverbacao();
    cliente.timeoutMs = TempoLimiteAverbacaoMs;
    // Connecting may take 15 seconds at most, and never longer than the general limit: 60000 gives
    // 15000, while 5000 gives 5000.
    cliente.connectTimeoutMs = std::min(TempoLimiteAverbacaoMs, 15000);
    net::SoapRequest pedido;
    pedido.ns = QStringLiteral("urn:ATMWebSvr");
    pedido.operation = QStringLiteral("averbaCTe");
    pedido.soapAction = QStringLiteral("urn:ATMWebSvr#averbaCTe");
    pedido.rpcEncoded = true;
    pedido.params = {{QStringLiteral("usuario"), dados.usuario, QStringLiteral("string")},
                     {QStringLiteral("senha"), dados.senha, QStringLiteral("string")},
                     {QStringLiteral("codatm"), dados.codAtm, QStringLiteral("string")},
                     {QStringLiteral("xmlCTe"), pCancelamento == 1 ? dados.xmlCteCancel : dados.xmlCte,
                      QStringLiteral("string")}};
    // Must match the parameter name used above, or the password would no longer be the element
    // marked as secret.
    pedido.secretElements = {QStringLiteral("senha")};
    const net::SoapReply resposta = cliente.Call(pedido);
    // The text of the resolved element is itself an XML document, so it goes through a second
    // parse in LeRetornoAverbacao.
    const QDomElement resultado = resposta.Resolve(resposta.Result().firstChildElement());
    return LeRetornoAverbacao(resultado.text());
}

TXMLAverbacao LeRetornoAverbacao(const QString& retorno) {
    TXMLAverbacao r;
    // The upper-case copy serves only to find the kind of reply; parsing uses the text as
    // received. AVERBADO wins over TESTE, and a reply with neither tag counts as ERRO.
    const QString maiusculas = retorno.toUpper();
    const QString tipo = maiusculas.contains(QLatin1String("<AVERBADO>")) ? QStringLiteral("AVERBADO")
                         : maiusculas.contains(QLatin1String("<TESTE>"))  ? QStringLiteral("TESTE")
                                                                            : QStringLiteral("ERRO");
    r.XML = retorno;
    QDomDocument documento;
    QString erro;
    if (!documento.setContent(retorno, &erro))
        throw rtl::Exception(QStringLiteral("Retorno da averbação inválido: ") + erro);
    const QDomElement raiz = documento.documentElement();
    // A missing child is a null element whose text is empty, so absent fields come out blank
    // instead of failing.
    auto texto = [](const QDomElement& pai, const char* nome) {
        return pai.firstChildElement(QString::fromLatin1(nome)).text();
    };
    auto documentoDe = [&](const QDomElement& e) {
        r.NumDoc = texto(e, "NUMDOC");
        r.SerieDoc = texto(e, "SERIEDOC");
        r.FilialDoc = texto(e, "FILIALDOC");
        r.CNPJEmissor = texto(e, "CNPJEMISSOR");
    };
    // The parent is a parameter because PROTOCOLO sits right under AVERBADO or TESTE, but inside
    // ERRODETALHE when the CT-e was endorsed before.
    auto protocoloDe = [&](const QDomElement& e) {
        const QDomElement p = e.firstChildElement(QStringLiteral("PROTOCOLO"));
        r.DataAverbacao = texto(p, "DATA");
        r.HoraAverbacao = texto(p, "HORA");
        r.ProtocoloAverbacao = texto(p, "PROTOCOLONUMERO");
    };
    const QDomElement filho = raiz.firstChildElement(tipo);
    if (filho.isNull()) {
        // A reply without the part its kind names tells nothing that was done: an error, the reply its text.
        r.tipoRetorno = trErroAverbacao;
        r.DescCompletaErro = retorno;
        return r;
    }
    documentoDe(filho);
    if (tipo != QLatin1String("ERRO")) {
        protocoloDe(filho);
        r.tipoRetorno = tipo == QLatin1String("AVERBADO") ? trAverbado : trTeste;
        return r;
    }
    const QDomElement detalhe = filho.firstChildElement(QStringLiteral("ERRODETALHE"));
    r.CodigoErro = texto(detalhe, "CODIGO");
    r.ValorEnviado = texto(detalhe, "VALORENVIADO");
    r.ValorEsperado = texto(detalhe, "VALORESPERADO");
    r.Limite = texto(detalhe, "LIMITE");
    r.DescCompletaErro = texto(detalhe, "DESCCOMPLETA");
    // Set first as the general case; code 001 below overrides it.
    r.tipoRetorno = trErroAverbacao;
    // Already endorsed: the insurer gives the endorsement it holds.
    if (r.CodigoErro == QLatin1String("001")) {
        // The error fields read above stay filled although the outcome is trAverbado, so success
        // must be judged by tipoRetorno and not by an empty CodigoErro.
        protocoloDe(detalhe);
        r.tipoRetorno = trAverbado;
    }
    return r;
}

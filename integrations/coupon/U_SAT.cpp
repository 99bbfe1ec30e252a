// The SAT client of the point-of-sale coupons: the CF-e TX2 of a coupon, its send to the point of sale's
// SAT unit, the consult that writes the unit's outcome back to the coupon, and the cancellation.

#include "integrations/coupon/U_SAT.h"

#include <QDateTime>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

QString TF_SAT::ReplaceCaracteres(const QString& texto) {
    static const std::pair<const char16_t*, char16_t> tabela[] = {
        {u"áàâã", u'a'}, {u"ç", u'c'},    {u"éèêë", u'e'}, {u"íìî", u'i'}, {u"óòôõ", u'o'}, {u"úùûü", u'u'},
        {u"ÁÀÂÃ", u'A'}, {u"Ç", u'C'},    {u"ÉÈÊË", u'E'}, {u"ÍÌÎ", u'I'}, {u"ÓÒÔÕ", u'O'}, {u"ÚÙÛÜ", u'U'},
        {u"ºª", u'.'}};
    QString r = texto;
    for (QChar& c : r)
        for (const auto& [letras, simples] : tabela)
            if (QStringView(letras).contains(c)) {
                c = QChar(simples);
                break;
            }
    return r;
}

TSAT::TSAT(TTipoConexao conexao, double id_cupom, data::Database& banco)
    : Conexao(conexao), IdCupom(id_cupom), banco_(banco) {
    data::Query Q(&banco_);
    Q.SQL().Add(QStringLiteral(
        "SELECT D.SAT_HOST, D.SAT_PORTA, D.SAT_DELIMITADOR, D.SAT_SERIE, D.NFCE_IMPRESSORA, D.FORMA_IMPRESSAO, "
        "D.SAT_CNPJ_SOFTWARE_HOUSE, D.SAT_VERSAO, C.CODIGO_MODELO_DOCUMENTO, D.SAT_ASSINATURA, C.CPF, "
        "CL.RAZAO_SOCIAL FROM VELDA_PDV.CUPOM C LEFT JOIN VELDA_PDV.PDV D ON D.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV "
        "LEFT JOIN VELDA_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE C.ID_CUPOM = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
    Q.Open();
    if (Q.IsEmpty()) return;
    auto v = [&Q](int i) { return Q.Fields(i)->AsString(); };
    Endereco = v(0);
    Porta = v(1);
    Delimitador = v(2).isEmpty() ? QStringLiteral("|") : v(2);
    Serie = v(3);
    Impressora = v(4);
    FormaImpressao = v(5);
    CnpjSoftwareHouse = v(6);
    Versao = v(7);
    Modelo = v(8);
    Assinatura = v(9);
    CpfCliente = v(10);
    NomeCliente = v(11);
}

QString TSAT::Url(const QString& caminho) const {
    return QStringLiteral("http://") + Endereco + QLatin1Char(':') + Porta + caminho;
}

QString TSAT::Requisita(net::HttpRequest r) {
    // The manager's login, kept by the installation; the HTTP client's log masks the cookie.
    const QString cookie =
        QStringLiteral("ManagerAPIWeb=cnpj=") + LeConfiguracaoInstalacao("CORVANA_SAT_CNPJ", QStringLiteral("SAT"), QStringLiteral("Cnpj")) +
        QStringLiteral("&grupo=") + LeConfiguracaoInstalacao("CORVANA_SAT_GRUPO", QStringLiteral("SAT"), QStringLiteral("Grupo")) +
        QStringLiteral("&usuario=") + LeConfiguracaoInstalacao("CORVANA_SAT_USUARIO", QStringLiteral("SAT"), QStringLiteral("Usuario")) +
        QStringLiteral("&senha=") + LeConfiguracaoInstalacao("CORVANA_SAT_SENHA", QStringLiteral("SAT"), QStringLiteral("Senha")) +
        QLatin1Char(';');
    r.headers.append({QByteArrayLiteral("Cookie"), cookie.toUtf8()});
    r.timeoutMs = TempoLimiteMs;
    r.connectTimeoutMs = std::min(TempoLimiteMs, 15000);
    const net::HttpResponse resposta = http_.Execute(r);
    if (resposta.status >= 400)
        throw rtl::Exception(QStringLiteral("HTTP/1.1 %1").arg(resposta.status));
    return resposta.Text();
}

void TSAT::enviarCFESat(bool existeCST900, TNFCe& nfce, TRetornoManager& retorno, ui::RichEdit*,
                        data::Dataset&) {
    try {
        // The CF-e of the coupon: its id and its items.
        QStringList linhas{QStringLiteral("Formato=tx2"), QStringLiteral("INCLUIR"),
                           QStringLiteral("idintegracao=") + QString::number(qint64(IdCupom)),
                           QStringLiteral("versaoDadosEnt=") + Versao,
                           QStringLiteral("CNPJ_B11=") + CnpjSoftwareHouse,
                           QStringLiteral("signAC_B12=") + Assinatura,
                           QStringLiteral("numeroCaixa_B14=") + Serie};
        if (!CpfCliente.isEmpty() && CpfCliente != QLatin1String("00000000000"))
            linhas << (CpfCliente.size() == 14 ? QStringLiteral("CNPJ_E02=") : QStringLiteral("CPF_E03=")) + CpfCliente;
        data::Query Q(&banco_);
        Q.SQL().Add(QStringLiteral(
            "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO, "
            "I.ICMS_CST, I.CODIGO_NATUREZA_OPERACAO FROM VELDA_PDV.CUPOM_ITEM I LEFT JOIN VELDA_PDV.PRODUTO P "
            "ON P.ID_PRODUTO = I.ID_PRODUTO WHERE I.ID_CUPOM = :ID ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(IdCupom);
        Q.Open();
        int item = 0;
        for (Q.First(); !Q.Eof(); Q.Next()) {
            linhas << QStringLiteral("INCLUIRITEM") << QStringLiteral("nItem_H02=") + QString::number(++item)
                   << QStringLiteral("cProd_I02=") + Q.Fields(0)->AsString()
                   << QStringLiteral("xProd_I04=") + TF_SAT::ReplaceCaracteres(Q.Fields(1)->AsString())
                   << QStringLiteral("CFOP_I06=") + Q.Fields(6)->AsString()
                   << QStringLiteral("uCom_I07=") + Q.Fields(2)->AsString()
                   << QStringLiteral("qCom_I08=") + QString::number(Q.Fields(3)->AsFloat(), 'f', 4)
                   << QStringLiteral("vUnCom_I09=") + QString::number(Q.Fields(4)->AsFloat(), 'f', 2)
                   << (existeCST900 && Q.Fields(5)->AsString() == QLatin1String("900")
                           ? QStringLiteral("CSOSN_N10=900")
                           : QStringLiteral("CST_N07=") + Q.Fields(5)->AsString().right(2))
                   << QStringLiteral("SALVARITEM");
        }
        linhas << QStringLiteral("SALVAR");
        nfce.NFCe = linhas;

        net::HttpRequest r;
        r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/envia"));
        r.method = "POST";
        r.body = (QStringLiteral("arquivo=") + CodificaURL(linhas.join(QStringLiteral("\r\n")))).toLatin1();
        r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
        const QString resposta = Requisita(r);
        try {
            data::Query Q_Grava(&banco_);
            Q_Grava.SQL().Add(
                QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID; COMMIT; END;"));
            Q_Grava.ParamByName(QStringLiteral("TXT2"))->SetAsString(linhas.join(QStringLiteral("\r\n")));
            Q_Grava.ParamByName(QStringLiteral("ID"))->SetAsFloat(IdCupom);
            Q_Grava.ExecSQL();
        } catch (const std::exception& e) {
            throw rtl::Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + QString::fromUtf8(e.what()));
        }
        const QStringList campos = Campos(resposta, QStringLiteral("Problema ao Enviar CFe ao SAT: "));
        Protocolo = campos.value(0);
        Chave = campos.value(1);
        Stat = campos.value(2).trimmed();
        Descricao = Resto(resposta, 3);
        if (Stat != QLatin1String("06000")) throw rtl::Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + resposta);
        ConsultarCFeSAT(retorno);
        // The unit prints the CF-e on the point of sale's printer.
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") +
                             QString::fromUtf8(e.what()));
    }
}

void TSAT::ConsultarCFeSAT(TRetornoManager& retorno) {
    net::HttpRequest r;
    r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") +
                QString::number(qint64(IdCupom)));
    const QString resposta = Requisita(r);
    if (resposta.trimmed().isEmpty())
        throw rtl::Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    if (resposta.contains(QLatin1String("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    // key | - | status | - | emission date | time | number | - | - | description | -
    const QStringList campos = Campos(resposta, QStringLiteral("Problema ao Consultar CFe no SAT: "));
    Chave = campos.value(0);
    Stat = campos.value(2).trimmed();
    const QDate data = QDate::fromString(campos.value(4).trimmed(), QStringLiteral("yyyy-MM-dd"));
    DataEmissao = data.toString(QStringLiteral("dd/MM/yyyy"));
    HoraEmissao = campos.value(5).trimmed();
    NumeroCupomConsulta = campos.value(6);
    Descricao = campos.value(9);
    retorno.chaveAcesso = Chave;
    retorno.numero_documento = NumeroCupomConsulta;
    if (Stat == QLatin1String("06000")) {
        retorno.situacao = QStringLiteral("A");
        retorno.codigoRetorno = QStringLiteral("100");
        retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (Stat == QLatin1String("07000")) {
        retorno.situacao = QStringLiteral("C");
        retorno.codigoRetorno = QStringLiteral("101");
        retorno.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    if (retorno.situacao != QLatin1String("A") && retorno.situacao != QLatin1String("C")) return;
    try {
        QTime hora = QTime::fromString(HoraEmissao, QStringLiteral("HH:mm:ss"));
        if (!hora.isValid()) hora = QTime(0, 0);
        data::Query Q(&banco_);
        Q.SQL().Add(QStringLiteral(
            "BEGIN UPDATE VELDA_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE, NUMERO_CUPOM = :NUMERO, "
            "SERIE = :SERIE, DATA_AUTORIZACAO = CASE WHEN :SITUACAO2 = 'A' THEN NVL(DATA_AUTORIZACAO, :EMISSAO) "
            "ELSE DATA_AUTORIZACAO END WHERE ID_CUPOM = :ID AND NVL(SITUACAO, ' ') <> :SITUACAO3; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(retorno.situacao);
        Q.ParamByName(QStringLiteral("SITUACAO2"))->SetAsString(retorno.situacao);
        Q.ParamByName(QStringLiteral("SITUACAO3"))->SetAsString(retorno.situacao);
        Q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(retorno.chaveAcesso);
        Q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.numero_documento);
        Q.ParamByName(QStringLiteral("SERIE"))->SetAsString(Serie);
        if (data.isValid())
            Q.ParamByName(QStringLiteral("EMISSAO"))->SetAsDateTime(QDateTime(data, hora));
        else
            Q.ParamByName(QStringLiteral("EMISSAO"))->SetValue(QVariant());
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(IdCupom);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Falha ao atualizar o cupom! ") + QString::fromUtf8(e.what()));
    }
}

void TSAT::CancelarCFESAT(const QString& chave, const QString&, TRetornoManager& retorno) {
    net::HttpRequest r;
    r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/cancela"));
    r.method = "POST";
    r.body = (QStringLiteral("chavenota=") + CodificaURL(chave)).toLatin1();
    r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    const QString resposta = Requisita(r);
    // protocol | status, then the description from its delimiter on
    const QStringList campos = Campos(resposta, QStringLiteral("Problema ao Cancelar CFe pelo SAT: "));
    Protocolo = campos.value(0);
    Stat = campos.value(1).trimmed();
    Descricao = Resto(resposta, 2);
    if (Stat == QLatin1String("07000")) {
        retorno.situacao = QStringLiteral("C");
        retorno.descricaoRetorno = Descricao;
    } else {
        retorno.situacao.clear();
        retorno.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + Stat +
                                   QStringLiteral(": ") + Descricao;
    }
}

QStringList TSAT::Campos(const QString& resposta, const QString& prefixoVazio) const {
    // A failure of the manager: its text after the first two fields.
    if (resposta.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive))
        throw rtl::Exception(QLatin1Char(' ') + resposta.section(Delimitador, 2));
    if (resposta.trimmed().isEmpty())
        throw rtl::Exception(prefixoVazio + QStringLiteral("O retorno não foi preenchido pelo SAT"));
    if (!resposta.contains(Delimitador))
        throw rtl::Exception(QStringLiteral(
            "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do "
            "Delimitador configurado no NeverStop, por favor verifique."));
    return resposta.split(Delimitador);
}

QString TSAT::Resto(const QString& resposta, int campos) const {
    qsizetype p = -1;
    for (int i = 0; i < campos; ++i) {
        p = resposta.indexOf(Delimitador, p + 1);
        if (p < 0) return {};
    }
    return resposta.mid(p);
}

#include "platform/services/MultiCTeServer.h"

#include <QRegularExpression>

namespace services {

namespace {

const char* kEnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";
const char* kServicoNs = "http://tempuri.org/";

QString Esc(const QString& s) {
    return s.toHtmlEscaped();
}

QString El(const QString& n, const QString& v) {
    return QStringLiteral("<a:") + n + QLatin1Char('>') + Esc(v) + QStringLiteral("</a:") + n +
           QLatin1Char('>');
}

}  // namespace

MultiCTeServer::MultiCTeServer() = default;
MultiCTeServer::~MultiCTeServer() {
    Stop();
}

void MultiCTeServer::Start() {
    server_.Start([this](HttpExchange& x) { Atende(x); });
}

void MultiCTeServer::Stop() {
    server_.Stop();
}

QString MultiCTeServer::BaseUrl() const {
    return server_.Url(QStringLiteral("/MultiCTe"));
}

void MultiCTeServer::Codigo(const QString& operacao, QList<int> codigos) {
    std::lock_guard<std::mutex> l(mutex_);
    codigos_[operacao] = std::move(codigos);
}

int MultiCTeServer::ProximoCodigo(const QString& operacao) {
    auto it = codigos_.find(operacao);
    if (it == codigos_.end() || it->isEmpty()) return 200;
    if (it->size() == 1) return it->first();
    return it->takeFirst();
}

QList<MultiCTeServer::Requisicao> MultiCTeServer::Recebidas() const {
    std::lock_guard<std::mutex> l(mutex_);
    return recebidas_;
}

QList<MultiCTeServer::Requisicao> MultiCTeServer::Recebidas(const QString& operacao) const {
    QList<Requisicao> r;
    for (const auto& q : Recebidas())
        if (q.operacao == operacao) r << q;
    return r;
}

void MultiCTeServer::Atende(HttpExchange& x) {
    std::lock_guard<std::mutex> l(mutex_);
    Requisicao req;
    const QString caminho = QString::fromStdString(x.path);
    req.servico = caminho.section(QLatin1Char('/'), -1);
    const QString tipo = QString::fromStdString(x.Header("Content-Type"));
    static const QRegularExpression reAcao(QStringLiteral("action=\"([^\"]*)\""));
    req.acao = reAcao.match(tipo).captured(1);
    req.operacao = req.acao.section(QLatin1Char('/'), -1);
    req.corpo = QByteArray::fromStdString(x.body);
    recebidas_ << req;

    if (respostaNaoSoap) {
        x.status = 200;
        x.contentType = "text/html";
        x.answer = "<html><body>Servico indisponivel</body></html>";
        return;
    }
    static const QStringList servicos{QStringLiteral("Cargas.svc"), QStringLiteral("NFe.svc"),
                                      QStringLiteral("CTe.svc"), QStringLiteral("MDFe.svc")};
    const QString corpo = QString::fromUtf8(req.corpo);
    auto falha = [&x](const QString& texto) {
        x.status = 500;
        x.contentType = "application/soap+xml; charset=utf-8";
        x.answer =
            (QStringLiteral("<s:Envelope xmlns:s=\"") + QLatin1String(kEnvelopeNs) +
             QStringLiteral("\"><s:Body><s:Fault><s:Code><s:Value>s:Sender</s:Value></s:Code><s:Reason>"
                            "<s:Text xml:lang=\"pt-BR\">") +
             Esc(texto) + QStringLiteral("</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>"))
                .toStdString();
    };
    if (!servicos.contains(req.servico) || !tipo.startsWith(QLatin1String("application/soap+xml"))) {
        falha(QStringLiteral("Servico desconhecido"));
        return;
    }
    if (!corpo.contains(QStringLiteral("<Token xmlns=\"Token\">") + Esc(token) +
                        QStringLiteral("</Token>"))) {
        falha(QStringLiteral("Token invalido"));
        return;
    }
    const QString op = req.operacao;
    const int codigo = ProximoCodigo(op);
    QString objeto;
    const bool ok = codigo >= 0 && codigo < 300;
    if (op == QLatin1String("AdicionarCarga")) {
        if (cargaAtual_ == 0) cargaAtual_ = primeiroProtocoloCarga;
        objeto = El(QStringLiteral("protocoloIntegracaoCarga"), QString::number(cargaAtual_)) +
                 El(QStringLiteral("protocoloIntegracaoPedido"),
                    QString::number(primeiroProtocoloPedido + pedidos_++));
        if (ok && corpo.contains(QStringLiteral("<c:FecharCargaAutomaticamente>true<"))) {
            // The next load gets a new protocol.
            primeiroProtocoloCarga = cargaAtual_ + 1;
            cargaAtual_ = 0;
        }
    } else if (op == QLatin1String("BuscarSituacaoCarga")) {
        objeto = QStringLiteral("<a:CargaSituacao>") + El(QStringLiteral("SituacaoCarga"), situacaoCarga) +
                 QStringLiteral("</a:CargaSituacao>");
    } else if (op == QLatin1String("ConsultarDetalhesCancelamentoDaCarga")) {
        objeto = El(QStringLiteral("DataCancelamento"), dataCancelamento) +
                 El(QStringLiteral("MotivoCancelamento"), QStringLiteral("Carga cancelada pelo embarcador")) +
                 El(QStringLiteral("MotivoRejeicaoCancelamento"), motivoRejeicao) +
                 El(QStringLiteral("SituacaoCancelamento"), situacaoCancelamento) +
                 El(QStringLiteral("UsuarioERP"), QStringLiteral("FRETE1"));
    } else if (op == QLatin1String("EnviarArquivoXMLNFe")) {
        objeto = Esc(tokenNF);
    } else if (op == QLatin1String("BuscarCTesPorCarga")) {
        QString itens;
        for (const CTe& c : ctes) {
            QString prot;
            for (int p : c.protocolosPedidos)
                prot += QStringLiteral("<b:int>") + QString::number(p) + QStringLiteral("</b:int>");
            itens += QStringLiteral("<a:CTe>") + El(QStringLiteral("Chave"), c.chave) +
                     El(QStringLiteral("DataEmissao"), c.dataEmissao) +
                     El(QStringLiteral("Numero"), QString::number(c.numero)) +
                     El(QStringLiteral("PDF"), QString::fromLatin1(c.pdf.toBase64())) +
                     QStringLiteral("<a:ProtocolosDePedidos>") + prot +
                     QStringLiteral("</a:ProtocolosDePedidos>") +
                     El(QStringLiteral("Serie"), QString::number(c.serie)) +
                     El(QStringLiteral("SituacaoCTeSefaz"), c.situacao) + El(QStringLiteral("XML"), c.xml) +
                     QStringLiteral("</a:CTe>");
        }
        objeto = QStringLiteral("<a:Itens>") + itens + QStringLiteral("</a:Itens>") +
                 El(QStringLiteral("NumeroTotalDeRegistro"), QString::number(ctes.size()));
    } else if (op == QLatin1String("BuscarMDFesPorCarga")) {
        QString itens;
        for (const MDFe& m : mdfes)
            itens += QStringLiteral("<a:MDFe>") + El(QStringLiteral("Chave"), m.chave) +
                     El(QStringLiteral("DataEmissao"), m.dataEmissao) +
                     El(QStringLiteral("Numero"), QString::number(m.numero)) +
                     El(QStringLiteral("PDF"), QString::fromLatin1(m.pdf.toBase64())) +
                     El(QStringLiteral("Serie"), QString::number(m.serie)) +
                     El(QStringLiteral("StatusMDFe"), m.status) + QStringLiteral("</a:MDFe>");
        objeto = QStringLiteral("<a:Itens>") + itens + QStringLiteral("</a:Itens>") +
                 El(QStringLiteral("NumeroTotalDeRegistro"), QString::number(mdfes.size()));
    }
    x.status = 200;
    x.contentType = "application/soap+xml; charset=utf-8";
    x.answer =
        (QStringLiteral("<s:Envelope xmlns:s=\"") + QLatin1String(kEnvelopeNs) +
         QStringLiteral("\"><s:Body><") + op + QStringLiteral("Response xmlns=\"") +
         QLatin1String(kServicoNs) + QStringLiteral("\"><") + op +
         QStringLiteral(
             "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService\" "
             "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">") +
         El(QStringLiteral("CodigoMensagem"), QString::number(codigo)) +
         El(QStringLiteral("DataRetorno"), QStringLiteral("12/12/2026")) +
         El(QStringLiteral("Mensagem"), mensagem) + QStringLiteral("<a:Objeto>") + objeto +
         QStringLiteral("</a:Objeto>") +
         El(QStringLiteral("Status"), ok ? QStringLiteral("true") : QStringLiteral("false")) +
         QStringLiteral("</") + op + QStringLiteral("Result></") + op +
         QStringLiteral("Response></s:Body></s:Envelope>"))
            .toStdString();
}

}  // namespace services

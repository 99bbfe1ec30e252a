#include "platform/services/EdocManagerServer.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <tuple>

#include "platform/edocs/ConversorNFe.h"
#include "platform/hostdb/Connection.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/FusoHorario.h"

namespace services {

namespace {

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

QString Tag(const char* nome, const QString& valor) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), valor.toHtmlEscaped());
}

// The demo issuer (company 1) and the ide lines of a key: state, code, number, series and check digit
// read from it; issued on the demo's day when the key is of its month, else on the 10th of the key's month.
QStringList CabecalhoDemo(const QString& chave, bool nfce, const QDate& diaDaDemo) {
    const QDate dia = rtl::DiaDeEmissaoDaChave(diaDaDemo, chave);
    const QDate emissao = dia.toString(QStringLiteral("yyMM")) == chave.mid(2, 4)
                              ? dia
                              : QDate(2000 + chave.mid(2, 2).toInt(), chave.mid(4, 2).toInt(), 10);
    return {QStringLiteral("INCLUIR"),
            QStringLiteral("versao_A02=4.00"),
            QStringLiteral("ID_A03=NFe") + chave,
            QStringLiteral("cUF_B02=") + chave.left(2),
            QStringLiteral("cNF_B03=") + chave.mid(35, 8),
            QStringLiteral("natOp_B04=VENDA DE MERCADORIA"),
            QStringLiteral("mod_B06=") + chave.mid(20, 2),
            QStringLiteral("serie_B07=") + QString::number(chave.mid(22, 3).toInt()),
            QStringLiteral("nNF_B08=") + QString::number(chave.mid(25, 9).toInt()),
            QStringLiteral("dhEmi_B09=") + emissao.toString(Qt::ISODate) + QStringLiteral("T11:00:00-04:00"),
            QStringLiteral("tpNF_B11=1"),
            // The wholesale notes go to customers in Sao Paulo; the coupons stay in the state.
            QStringLiteral("idDest_B11a=") + (nfce ? QStringLiteral("1") : QStringLiteral("2")),
            QStringLiteral("cMunFG_B12=5002704"),
            QStringLiteral("tpImp_B21=") + (nfce ? QStringLiteral("4") : QStringLiteral("1")),
            QStringLiteral("tpEmis_B22=") + chave.mid(34, 1),
            QStringLiteral("cDV_B23=") + chave.right(1),
            QStringLiteral("tpAmb_B24=2"),
            QStringLiteral("finNFe_B25=1"),
            QStringLiteral("indFinal_B25a=") + (nfce ? QStringLiteral("1") : QStringLiteral("0")),
            QStringLiteral("indPres_B25b=1"),
            QStringLiteral("procEmi_B26=0"),
            QStringLiteral("verProc_B27=CORVANA"),
            QStringLiteral("CNPJ_C02=") + chave.mid(6, 14),
            QStringLiteral("xNome_C03=FRIGORIFICO DEMONSTRACAO LTDA"),
            QStringLiteral("xLgr_C06=Rodovia BR 101, km 10"),
            QStringLiteral("nro_C07=S/N"),
            QStringLiteral("xBairro_C09=Distrito Industrial"),
            QStringLiteral("cMun_C10=5002704"),
            QStringLiteral("xMun_C11=Campo Grande"),
            QStringLiteral("UF_C12=MS"),
            QStringLiteral("CEP_C13=79000000"),
            QStringLiteral("cPais_C14=1058"),
            QStringLiteral("xPais_C15=BRASIL"),
            QStringLiteral("IE_C17=283000001"),
            QStringLiteral("CRT_C21=3")};
}

QString Valor2(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

// A demo NF-e of the manager's list: the recipient and total of the note row of its number (customers
// 2001 and 2002 in Sao Paulo), one item of beef not taxed, paid by bank slip.
QString EdocManagerServer::Tx2NotaDemo(const QString& chave, const QDate& dia) {
    struct Nota {
        int numero;
        bool boaCompra;
        double total;
    };
    static const Nota kNotas[] = {{1002, false, 8300.00}, {1003, true, 4210.75}, {1151, true, 3200.00},
                                  {1152, false, 1875.50}, {9501, true, 12500.00}};
    const int numero = chave.mid(25, 9).toInt();
    Nota nota{numero, true, 100.00};
    for (const Nota& n : kNotas)
        if (n.numero == numero) nota = n;
    QStringList l = CabecalhoDemo(chave, false, dia);
    if (nota.boaCompra)
        l << QStringLiteral("CNPJ_E02=61585865000151") << QStringLiteral("xNome_E04=Supermercado Boa Compra Ltda")
          << QStringLiteral("xLgr_E06=Avenida Paulista") << QStringLiteral("nro_E07=1000")
          << QStringLiteral("xBairro_E09=Bela Vista") << QStringLiteral("cMun_E10=3550308")
          << QStringLiteral("xMun_E11=Sao Paulo") << QStringLiteral("UF_E12=SP") << QStringLiteral("CEP_E13=01310100")
          << QStringLiteral("indIEDest_E16a=1") << QStringLiteral("IE_E17=110042490114");
    else
        l << QStringLiteral("CNPJ_E02=04252011000110") << QStringLiteral("xNome_E04=Acougue Boi Gordo Ltda")
          << QStringLiteral("xLgr_E06=Rua da Mooca") << QStringLiteral("nro_E07=250")
          << QStringLiteral("xBairro_E09=Mooca") << QStringLiteral("cMun_E10=3550308")
          << QStringLiteral("xMun_E11=Sao Paulo") << QStringLiteral("UF_E12=SP") << QStringLiteral("CEP_E13=03104002")
          << QStringLiteral("indIEDest_E16a=1") << QStringLiteral("IE_E17=244003360110");
    const QString total = Valor2(nota.total);
    l << QStringLiteral("vBC_W03=0.00") << QStringLiteral("vICMS_W04=0.00") << QStringLiteral("vICMSDeson_W04a=0.00")
      << QStringLiteral("vFCP_W04h=0.00") << QStringLiteral("vBCST_W05=0.00") << QStringLiteral("vST_W06=0.00")
      << QStringLiteral("vFCPST_W06a=0.00") << QStringLiteral("vFCPSTRet_W06b=0.00") << QStringLiteral("vProd_W07=") + total
      << QStringLiteral("vFrete_W08=0.00") << QStringLiteral("vSeg_W09=0.00") << QStringLiteral("vDesc_W10=0.00")
      << QStringLiteral("vII_W11=0.00") << QStringLiteral("vIPI_W12=0.00") << QStringLiteral("vIPIDevol_W12a=0.00")
      << QStringLiteral("vPIS_W13=0.00") << QStringLiteral("vCOFINS_W14=0.00") << QStringLiteral("vOutro_W15=0.00")
      << QStringLiteral("vNF_W16=") + total << QStringLiteral("modFrete_X02=0");
    const QString unitario = QString::number(nota.total / 100.0, 'f', 10);
    l << QStringLiteral("INCLUIRITEM") << QStringLiteral("nItem_H02=1") << QStringLiteral("cProd_I02=1004")
      << QStringLiteral("cEAN_I03=SEM GTIN") << QStringLiteral("xProd_I04=COSTELA BOVINA RESFRIADA")
      << QStringLiteral("NCM_I05=02012020") << QStringLiteral("CFOP_I08=6101") << QStringLiteral("uCom_I09=KG")
      << QStringLiteral("qCom_I10=100.0000") << QStringLiteral("vUnCom_I10a=") + unitario
      << QStringLiteral("vProd_I11=") + total << QStringLiteral("cEANTrib_I12=SEM GTIN") << QStringLiteral("uTrib_I13=KG")
      << QStringLiteral("qTrib_I14=100.0000") << QStringLiteral("vUnTrib_I14a=") + unitario
      << QStringLiteral("indTot_I17b=1") << QStringLiteral("orig_N11=0") << QStringLiteral("CST_N12=41")
      << QStringLiteral("CST_Q06=07") << QStringLiteral("CST_S06=07") << QStringLiteral("SALVARITEM");
    l << QStringLiteral("INCLUIRPARTE=YA") << QStringLiteral("tPag_YA02=15") << QStringLiteral("vPag_YA03=") + total
      << QStringLiteral("SALVARPARTE=YA") << QStringLiteral("SALVAR");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The demo coupon 9003 as the point of sale wrote it: Joao da Silva's picanha and charcoal (129,75), paid
// 100,00 by card through the TEF and 29,75 in cash with 3,50 of change; the card part first, the change in
// the cash part.
QString EdocManagerServer::Tx2CupomDemo(const QString& chave, const QDate& dia) {
    QStringList l = CabecalhoDemo(chave, true, dia);
    l << QStringLiteral("CPF_E03=12345678909") << QStringLiteral("xNome_E04=JOAO DA SILVA")
      << QStringLiteral("indIEDest_E16a=9");
    l << QStringLiteral("vBC_W03=104.85") << QStringLiteral("vICMS_W04=17.82") << QStringLiteral("vICMSDeson_W04a=0.00")
      << QStringLiteral("vFCP_W04h=0.00") << QStringLiteral("vBCST_W05=0.00") << QStringLiteral("vST_W06=0.00")
      << QStringLiteral("vFCPST_W06a=0.00") << QStringLiteral("vFCPSTRet_W06b=0.00") << QStringLiteral("vProd_W07=129.75")
      << QStringLiteral("vFrete_W08=0.00") << QStringLiteral("vSeg_W09=0.00") << QStringLiteral("vDesc_W10=0.00")
      << QStringLiteral("vII_W11=0.00") << QStringLiteral("vIPI_W12=0.00") << QStringLiteral("vIPIDevol_W12a=0.00")
      << QStringLiteral("vPIS_W13=1.73") << QStringLiteral("vCOFINS_W14=7.97") << QStringLiteral("vOutro_W15=0.00")
      << QStringLiteral("vNF_W16=129.75") << QStringLiteral("modFrete_X02=9");
    l << QStringLiteral("INCLUIRITEM") << QStringLiteral("nItem_H02=1") << QStringLiteral("cProd_I02=1001")
      << QStringLiteral("cEAN_I03=7891234567895") << QStringLiteral("xProd_I04=PICANHA BOVINA RESFRIADA")
      << QStringLiteral("NCM_I05=02013000") << QStringLiteral("CFOP_I08=5102") << QStringLiteral("uCom_I09=KG")
      << QStringLiteral("qCom_I10=1.5000") << QStringLiteral("vUnCom_I10a=69.9000000000")
      << QStringLiteral("vProd_I11=104.85") << QStringLiteral("cEANTrib_I12=7891234567895")
      << QStringLiteral("uTrib_I13=KG") << QStringLiteral("qTrib_I14=1.5000")
      << QStringLiteral("vUnTrib_I14a=69.9000000000") << QStringLiteral("indTot_I17b=1") << QStringLiteral("orig_N11=0")
      << QStringLiteral("CST_N12=00") << QStringLiteral("modBC_N13=3") << QStringLiteral("vBC_N15=104.85")
      << QStringLiteral("pICMS_N16=17.0000") << QStringLiteral("vICMS_N17=17.82") << QStringLiteral("CST_Q06=01")
      << QStringLiteral("vBC_Q07=104.85") << QStringLiteral("pPIS_Q08=1.6500") << QStringLiteral("vPIS_Q09=1.73")
      << QStringLiteral("CST_S06=01") << QStringLiteral("vBC_S07=104.85") << QStringLiteral("pCOFINS_S08=7.6000")
      << QStringLiteral("vCOFINS_S11=7.97") << QStringLiteral("SALVARITEM");
    l << QStringLiteral("INCLUIRITEM") << QStringLiteral("nItem_H02=2") << QStringLiteral("cProd_I02=2001")
      << QStringLiteral("cEAN_I03=SEM GTIN") << QStringLiteral("xProd_I04=CARVAO VEGETAL 5KG")
      << QStringLiteral("NCM_I05=44029000") << QStringLiteral("CEST_I05c=0300100") << QStringLiteral("CFOP_I08=5102")
      << QStringLiteral("uCom_I09=UN") << QStringLiteral("qCom_I10=1.0000") << QStringLiteral("vUnCom_I10a=24.9000000000")
      << QStringLiteral("vProd_I11=24.90") << QStringLiteral("cEANTrib_I12=SEM GTIN") << QStringLiteral("uTrib_I13=UN")
      << QStringLiteral("qTrib_I14=1.0000") << QStringLiteral("vUnTrib_I14a=24.9000000000")
      << QStringLiteral("indTot_I17b=1") << QStringLiteral("orig_N11=0") << QStringLiteral("CST_N12=41")
      << QStringLiteral("CST_Q06=07") << QStringLiteral("CST_S06=07") << QStringLiteral("SALVARITEM");
    l << QStringLiteral("INCLUIRPARTE=YA") << QStringLiteral("tPag_YA02=03") << QStringLiteral("vPag_YA03=100.00")
      << QStringLiteral("tpIntegra_YA04a=1") << QStringLiteral("tBand_YA06=01") << QStringLiteral("cAut_YA07=654321")
      << QStringLiteral("SALVARPARTE=YA") << QStringLiteral("INCLUIRPARTE=YA") << QStringLiteral("tPag_YA02=01")
      << QStringLiteral("vPag_YA03=33.25") << QStringLiteral("vTroco_YA09=3.50") << QStringLiteral("SALVARPARTE=YA")
      << QStringLiteral("SALVAR");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void EdocManagerServer::EmiteDocumentosDemo() {
    std::lock_guard lock(mutex_);
    if (certificadosNFe_.empty()) return;
    for (const char* tipo : {"nfe", "nfce"})
        for (Documento& d : documentos_[QString::fromLatin1(tipo)]) {
            auto tx2 = tx2Demo_.find(d.Campo(QStringLiteral("chave")));
            if (tx2 == tx2Demo_.end() || d.Campo(QStringLiteral("situacao")) != QLatin1String("AUTORIZADA")) continue;
            EmiteNFe(tx2->second, d.Campo(QStringLiteral("nprotenvio")), d);
        }
}

namespace {

}  // namespace

EdocManagerServer::EdocManagerServer() = default;

EdocManagerServer::~EdocManagerServer() {
    Stop();
}

void EdocManagerServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
    std::lock_guard lock(mutex_);
    baseUrl_ = server_.BaseUrl();
}

void EdocManagerServer::SetPortaPreferida(int porta) {
    server_.PreferPort(porta);
}

void EdocManagerServer::SetPastaCaixaEntrada(const QString& pasta) {
    std::lock_guard<std::mutex> l(mutex_);
    pastaCaixa_ = pasta;
}

void EdocManagerServer::Stop() {
    server_.Stop();
}

QString EdocManagerServer::BaseUrl() const {
    return server_.BaseUrl();
}

int EdocManagerServer::Porta() const {
    return server_.Port();
}

void EdocManagerServer::SetCredenciais(const QString& usuario, const QString& senha) {
    std::lock_guard lock(mutex_);
    usuario_ = usuario;
    senha_ = senha;
}

void EdocManagerServer::Responde(const QString& cnpj, const QString& corpo) {
    std::lock_guard lock(mutex_);
    respostas_[Digitos(cnpj)] = Resposta{Resposta::Corpo, 200, corpo};
}

void EdocManagerServer::RespondeStatus(const QString& cnpj, int status, const QString& corpo) {
    std::lock_guard lock(mutex_);
    respostas_[Digitos(cnpj)] = Resposta{Resposta::Status, status, corpo};
}

void EdocManagerServer::NaoResponde(const QString& cnpj) {
    std::lock_guard lock(mutex_);
    respostas_[Digitos(cnpj)] = Resposta{Resposta::Nenhuma, 200, QString()};
}

std::vector<EdocManagerServer::Requisicao> EdocManagerServer::Requisicoes() const {
    std::lock_guard lock(mutex_);
    return requisicoes_;
}

void EdocManagerServer::LimpaRequisicoes() {
    std::lock_guard lock(mutex_);
    requisicoes_.clear();
}

void EdocManagerServer::Atende(HttpExchange& exchange) {
    Requisicao r;
    r.method = exchange.method;
    r.path = exchange.path;
    r.target = exchange.target;
    r.query = exchange.query;
    r.encode = QString::fromStdString(exchange.Header("encode"));
    r.cnpj = QString::fromStdString(exchange.Header("cnpj"));
    r.grupo = QString::fromStdString(exchange.Header("grupo"));
    r.corpo = exchange.body;
    r.tipoCorpo = exchange.Header("Content-Type");
    const QByteArray autorizacao = QByteArray::fromStdString(exchange.Header("Authorization"));
    QString senha;
    if (autorizacao.startsWith("Basic ")) {
        const QString credenciais = QString::fromUtf8(QByteArray::fromBase64(autorizacao.mid(6).trimmed()));
        const qsizetype doisPontos = credenciais.indexOf(QLatin1Char(':'));
        if (doisPontos > 0) {
            r.autenticado = true;
            r.usuario = credenciais.left(doisPontos);
            senha = credenciais.mid(doisPontos + 1);
        }
    }

    std::lock_guard lock(mutex_);
    r.senhaConfere = r.autenticado && r.usuario == usuario_ && senha == senha_;

    exchange.contentType = "text/plain; charset=utf-8";
    if (exchange.path != kPathConsCad && exchange.path.rfind("/ManagerAPIWeb/", 0) == 0) {
        AtendeManager(exchange, r);
        requisicoes_.push_back(r);
        return;
    }
    requisicoes_.push_back(r);
    if (exchange.path != kPathConsCad || exchange.method != "GET") {
        exchange.status = 404;
        exchange.answer = "Not Found";
        return;
    }
    if (r.encode != QLatin1String("true") || r.cnpj.isEmpty() || r.grupo.isEmpty() || !r.senhaConfere) {
        exchange.status = 401;
        exchange.answer = "Unauthorized";
        exchange.AddHeader("WWW-Authenticate", "Basic realm=\"ManagerAPIWeb\"");
        return;
    }
    const QString cnpj = Digitos(QString::fromStdString(exchange.Query("CNPJConsCad")));
    const QString uf = QString::fromStdString(exchange.Query("UF"));
    auto it = respostas_.find(cnpj);
    if (it == respostas_.end()) {
        exchange.contentType = "text/xml; charset=utf-8";
        exchange.answer =
            RespostaCadastro(
                QStringLiteral("259"),
                QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), uf, cnpj,
                {})
                .toStdString();
        return;
    }
    AplicaResposta(it->second, exchange, "text/xml; charset=utf-8");
}

void EdocManagerServer::AplicaResposta(const Resposta& resposta, HttpExchange& exchange, const char* tipoCorpo) {
    switch (resposta.tipo) {
        case Resposta::Nenhuma:
            // Longer than any caller waits; cut short when the server stops.
            exchange.delay = std::chrono::minutes(5);
            exchange.answer = "";
            return;
        case Resposta::Status:
            exchange.status = resposta.status;
            exchange.answer = resposta.corpo.toStdString();
            return;
        case Resposta::Corpo:
            if (tipoCorpo) exchange.contentType = tipoCorpo;
            exchange.answer = resposta.corpo.toStdString();
            return;
    }
}

QString EdocManagerServer::RespostaCadastro(const QString& cStat, const QString& xMotivo, const QString& uf,
                                            const QString& cnpj, const std::vector<Cadastro>& cadastros) {
    QString infCad;
    for (const Cadastro& c : cadastros) {
        infCad += QStringLiteral("<infCad>") + Tag("IE", c.IE) + Tag("CNPJ", c.CNPJ) + Tag("UF", c.UF) +
                  Tag("cSit", c.cSit) +
                  QStringLiteral("<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>") +
                  Tag("xNome", c.xNome);
        if (!c.xFant.isEmpty()) infCad += Tag("xFant", c.xFant);
        infCad += Tag("xRegApur", c.xRegApur) + Tag("CNAE", c.CNAE);
        if (c.comEndereco) {
            infCad += QStringLiteral("<ender>") + Tag("xLgr", c.xLgr) + Tag("nro", c.nro);
            if (!c.xCpl.isEmpty()) infCad += Tag("xCpl", c.xCpl);
            infCad += Tag("xBairro", c.xBairro) + Tag("cMun", c.cMun);
            if (!c.semXMun) infCad += Tag("xMun", c.xMun);
            infCad += Tag("CEP", c.CEP) + QStringLiteral("</ender>");
        }
        infCad += QStringLiteral("</infCad>");
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
               "<verAplic>SP_NFE_PL009_V4</verAplic>") +
           Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + Tag("UF", uf) + Tag("CNPJ", cnpj) +
           QStringLiteral("<dhCons>2026-12-17T10:00:00-03:00</dhCons><cUF>35</cUF>") + infCad +
           QStringLiteral("</infCons></retConsCad>");
}

QString EdocManagerServer::RespostaExcecao(const QString& mensagem) {
    return QStringLiteral("EspdManNFeException|") + mensagem + QStringLiteral(";");
}

EdocManagerServer::Documento EdocManagerServer::DocumentoDemoImportacaoXML() {
    // The demo supplier's file in the demo's inbox folder: an interstate sale (SP to MS, 6102).
    const QString chave = QStringLiteral("35240344555666000343550010000001231000000013");
    Documento d;
    d.campos = {{"chave", chave}};
    QFile arquivo(QDir(hostdb::Connection::dataDirectory()).filePath(QStringLiteral("demo/caixa-nfe/") + chave +
                                                                     QStringLiteral("-procNFe.xml")));
    if (arquivo.open(QIODevice::ReadOnly)) d.campos["xml"] = QString::fromUtf8(arquivo.readAll()).trimmed();
    return d;
}

void EdocManagerServer::AdicionaDadosDemo(const QDate& dia) {
    // The demo's documents as the installation keeps them: of its day (on the clock of each one's
    // issuer state), their keys of its month.
    const auto doDia = [&dia](const char* chave) {
        const QString c = QString::fromLatin1(chave);
        return edocs::ChaveAcessoDoDia(c, rtl::DiaDeEmissaoDaChave(dia, c));
    };
    // The demo installation's electronic-document parameters name these credentials.
    SetCredenciais(QStringLiteral("edoc"), QStringLiteral("demo-edoc"));
    // The e-Doc manager screen: the demo companies' login, the notes of loading lists 8001 and 8051 and the
    // certificate's expiry.
    SetLogin(QString(), QStringLiteral("DEMO"), QStringLiteral("edoc"), QStringLiteral("demo-edoc"));
    SetVencimentoCertificado(QStringLiteral("nfe"), QStringLiteral("30/04/2027 23:59:59"));
    auto nota = [this, &dia](const QString& chave, const char* situacao, const char* cstat, const char* motivo, const char* numero,
                       const char* protocolo) {
        Documento d;
        d.campos = {{"chave", chave},                          {"situacao", QString::fromLatin1(situacao)},
                    {"cstat", QString::fromLatin1(cstat)},     {"xmotivo", QString::fromUtf8(motivo)},
                    {"nnf", QString::fromLatin1(numero)},      {"serie", QStringLiteral("1")},
                    {"nprotenvio", QString::fromLatin1(protocolo)},
                    {"xml", QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") + chave +
                                QStringLiteral("\"/></NFe></nfeProc>")}};
        documentos_[QStringLiteral("nfe")].push_back(d);
        if (QLatin1String(situacao) == QLatin1String("AUTORIZADA"))
            tx2Demo_[chave] = Tx2NotaDemo(chave, dia);
    };
    {
        std::lock_guard lock(mutex_);
        nota(doDia("50260311222333000181550010000010021000010020"), "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1002",
             "150260000001002");
        nota(doDia("50260311222333000181550010000010031000010036"), "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1003",
             "150260000001003");
        nota(doDia("50260311222333000181550010000010041000010041"), "CANCELADA", "135", "Cancelamento homologado", "1004",
             "150260000001004");
        // The fiscal-notes register's NF-e 9501 with its correction letters and their events.
        const QString chave9501 = doDia("50260311222333000181550010000095011000095014");
        nota(chave9501, "AUTORIZADA", "100", "Autorizado o uso da NF-e", "9501",
             "150260000009501");
        documentos_[QStringLiteral("nfe")].back().campos["motivo"] = QStringLiteral("Autorizado o uso da NF-e");
        for (const auto& [handle, tipo, protocolo] :
             {std::tuple{"15601", "Carta de Correção", "135260000015601"}, std::tuple{"15602", "Carta de Correção", "135260000015602"}}) {
            // Registered as the installation's letters were: the first yesterday, the second today.
            const QString momento = dia.addDays(QLatin1String(handle) == QLatin1String("15601") ? -1 : 0)
                                        .toString(QStringLiteral("yyyy-MM-dd"));
            Documento e;
            e.campos = {{"chavenota", chave9501},
                        {"handle", QString::fromLatin1(handle)},
                        {"datahoraevento", momento + QStringLiteral(" 10:15:00")},
                        {"tipo", QString::fromUtf8(tipo)},
                        {"protocolo", QString::fromLatin1(protocolo)},
                        {"situacao", QStringLiteral("135")},
                        {"motivo", QStringLiteral("Evento registrado e vinculado a NF-e")},
                        {"xmldestinatario",
                         QStringLiteral("<![CDATA[") +
                             XmlCartaRegistrada(chave9501,
                                                QString::fromLatin1(handle).toInt() - 15600,
                                                momento + QStringLiteral("T10:15:00-04:00"), QStringLiteral("50"),
                                                QStringLiteral("Onde se lê volumes 10, leia-se volumes 12"),
                                                QString::fromLatin1(protocolo), momento + QStringLiteral("T10:15:04-04:00")) +
                             QStringLiteral("]]>")}};
            documentos_[QStringLiteral("nfe")].push_back(e);
        }
        // Loading list 8051, shipped with the box reader.
        nota(doDia("50260311222333000181550010000011511000011515"), "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1151",
             "150260000001151");
        nota(doDia("50260311222333000181550010000011521000011520"), "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1152",
             "150260000001152");
        // The point of sale's coupons: 9002 still sent (of its key's month), 9003 authorised.
        auto cupom = [this, &dia](const QString& chave, const char* situacao, const char* cstat, const char* motivo,
                            const char* numero, const char* protocolo) {
            Documento d;
            d.campos = {{"chave", chave},                      {"situacao", QString::fromLatin1(situacao)},
                        {"cstat", QString::fromLatin1(cstat)}, {"xmotivo", QString::fromUtf8(motivo)},
                        {"nnf", QString::fromLatin1(numero)},  {"serie", QStringLiteral("1")},
                        {"nprotenvio", QString::fromLatin1(protocolo)},
                        {"xmldestinatario", QStringLiteral("<![CDATA[<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") +
                                                chave + QStringLiteral("\"/></NFe></nfeProc>]]>")}};
            documentos_[QStringLiteral("nfce")].push_back(d);
            if (QLatin1String(situacao) == QLatin1String("AUTORIZADA"))
                tx2Demo_[chave] = Tx2CupomDemo(chave, dia);
        };
        cupom(QStringLiteral("50260311222333000181650010000090021640192758"), "ENVIADA", "103", "Lote recebido com sucesso", "9002", "");
        cupom(doDia("50260311222333000181650010000090031000090039"), "AUTORIZADA", "100", "Autorizado o uso da NF-e", "9003",
              "150260000009003");
    }
    SetVencimentoCertificado(QStringLiteral("mdfe"), QStringLiteral("30/04/2027 23:59:59"));
    SetVencimentoCertificado(QStringLiteral("nfse"), QStringLiteral("30/04/2027 23:59:59"));
    {
        std::lock_guard lock(mutex_);
        Documento mdfe;
        const QString chaveMdfe = doDia("50260311222333000181580010000008021000080120");
        mdfe.campos = {{"chave", chaveMdfe},
                       {"situacao", QStringLiteral("AUTORIZADA")}, {"cstat", QStringLiteral("100")},
                       {"xmotivo", QStringLiteral("Autorizado o uso do MDF-e")}, {"nmdf", QStringLiteral("802")},
                       {"serie", QStringLiteral("1")}, {"nprotenvio", QStringLiteral("158260000000802")},
                       {"xml", QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe") + chaveMdfe +
                                   QStringLiteral("\"/></MDFe></mdfeProc>")}};
        documentos_[QStringLiteral("mdfe")].push_back(mdfe);
        Documento nfse;
        nfse.campos = {{"handle", QStringLiteral("7300")}, {"cnpj", QStringLiteral("55444333000100")},
                       {"nrps", QStringLiteral("300")}, {"serie", QStringLiteral("A1")},
                       {"idintegracao", QStringLiteral("8202")}, {"situacao", QStringLiteral("AUTORIZADA")},
                       {"cstat", QStringLiteral("100")}, {"motivo", QStringLiteral("Autorizado o uso da NFS-e")},
                       {"nprotocolo", QStringLiteral("NFSE000300")}};
        documentos_[QStringLiteral("nfse")].push_back(nfse);
    }
    // The same registrations the tax authority's stand-in keeps for the demo, one answer per CNPJ.
    const QString um = QStringLiteral("Consulta cadastro com uma ocorrência");
    const QString varios = QStringLiteral("Consulta cadastro com mais de uma ocorrência");
    std::vector<std::pair<QString, std::vector<Cadastro>>> porCnpj;
    for (const SefazServer::Contribuinte& c : SefazServer::ContribuintesDemo()) {
        Cadastro cad;
        cad.IE = c.IE;
        cad.CNPJ = c.CNPJ;
        cad.UF = c.UF;
        cad.cSit = c.cSit;
        cad.xNome = c.xNome;
        cad.xFant = c.xFant;
        cad.xRegApur = c.xRegApur;
        cad.CNAE = c.CNAE;
        cad.xLgr = c.xLgr;
        cad.nro = c.nro;
        cad.xCpl = c.xCpl;
        cad.xBairro = c.xBairro;
        cad.cMun = c.cMun;
        cad.xMun = c.xMun;
        cad.CEP = c.CEP;
        cad.semXMun = c.xMun.isEmpty();  // the city comes from its IBGE code
        auto it = std::find_if(porCnpj.begin(), porCnpj.end(), [&](const auto& p) { return p.first == c.CNPJ; });
        if (it == porCnpj.end()) it = porCnpj.insert(porCnpj.end(), {c.CNPJ, {}});
        it->second.push_back(cad);
    }
    for (const auto& [cnpj, cadastros] : porCnpj) {
        const bool um_ = cadastros.size() == 1;
        Responde(cnpj, RespostaCadastro(um_ ? QStringLiteral("111") : QStringLiteral("112"), um_ ? um : varios,
                                        cadastros.front().UF, cnpj, cadastros));
    }
}

}  // namespace services

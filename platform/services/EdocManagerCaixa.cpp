#include "platform/services/EdocManagerCaixa.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/edocs/ServicosSefaz.h"
#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/IniFiles.h"

namespace services {

namespace {

// The first element of that local name below the element, at any depth (the files come with or without
// the portal's namespace).
QDomElement Procura(const QDomElement& pai, const QString& nome) {
    for (QDomNode n = pai.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        if (e.isNull()) continue;
        if (e.localName() == nome || e.tagName() == nome || e.tagName().endsWith(QLatin1Char(':') + nome)) return e;
        const QDomElement abaixo = Procura(e, nome);
        if (!abaixo.isNull()) return abaixo;
    }
    return {};
}

QString Texto(const QDomElement& pai, const QString& caminho) {
    QDomElement e = pai;
    for (const QString& parte : caminho.split(QLatin1Char('/'))) {
        e = Procura(e, parte);
        if (e.isNull()) return {};
    }
    return e.text().trimmed();
}

// The CNPJ, else the CPF, of a participant group.
QString Documento(const QDomElement& grupo) {
    const QString cnpj = Texto(grupo, QStringLiteral("CNPJ"));
    return cnpj.isEmpty() ? Texto(grupo, QStringLiteral("CPF")) : cnpj;
}

QString Digitos(QString texto) {
    return texto.remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

bool Le(const QString& caminho, DocumentoCaixa& d) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return false;
    const QByteArray conteudo = arquivo.readAll();
    QDomDocument xml;
    if (!xml.setContent(conteudo, true)) return false;
    const QDomElement raiz = xml.documentElement();
    if (raiz.localName() != QLatin1String("nfeProc") && raiz.localName() != QLatin1String("NFe")) return false;
    const QDomElement inf = raiz.localName() == QLatin1String("NFe") ? Procura(raiz, QStringLiteral("infNFe"))
                                                                    : Procura(Procura(raiz, QStringLiteral("NFe")),
                                                                              QStringLiteral("infNFe"));
    if (inf.isNull()) return false;
    d.arquivo = caminho;
    d.chave = Digitos(inf.attribute(QStringLiteral("Id")));
    if (d.chave.size() != 44) return false;
    d.serie = Texto(inf, QStringLiteral("ide/serie"));
    d.nnf = Texto(inf, QStringLiteral("ide/nNF")).toInt();
    // The emission's wall-clock time: the installation's dates carry no zone.
    QString emissao = Texto(inf, QStringLiteral("ide/dhEmi"));
    if (emissao.isEmpty()) emissao = Texto(inf, QStringLiteral("ide/dEmi"));
    d.dhEmi = QDateTime::fromString(emissao.left(19), Qt::ISODate);
    if (!d.dhEmi.isValid()) d.dhEmi = QDateTime(QDate::fromString(emissao.left(10), Qt::ISODate), QTime(0, 0));
    d.valorTotal = Texto(inf, QStringLiteral("total/ICMSTot/vNF")).toDouble();
    const QDomElement emitente = Procura(inf, QStringLiteral("emit"));
    const QDomElement destinatario = Procura(inf, QStringLiteral("dest"));
    d.cnpjEmitente = Documento(emitente);
    d.nomeEmitente = Texto(emitente, QStringLiteral("xNome"));
    d.ufEmitente = Texto(emitente, QStringLiteral("enderEmit/UF"));
    d.cnpjDestinatario = Documento(destinatario);
    d.nomeDestinatario = Texto(destinatario, QStringLiteral("xNome"));
    d.ufDestinatario = Texto(destinatario, QStringLiteral("enderDest/UF"));
    // A protocol of the authority: 100 authorised, 101 and 135 (a cancellation's) cancelled; a bare NF-e
    // counts as authorised, as the supplier sends it after the authorisation.
    const QString cStat = Texto(raiz, QStringLiteral("protNFe/infProt/cStat"));
    d.situacao = cStat == QLatin1String("101") || cStat == QLatin1String("135") || cStat == QLatin1String("155")
                     ? QStringLiteral("CANCELADA")
                     : QStringLiteral("AUTORIZADA");
    d.xml = QString::fromUtf8(conteudo);
    return true;
}

}  // namespace

QString PastaCaixaEntradaNFe(const QString& configuracaoHost) {
    const QString ambiente = qEnvironmentVariable("CORVANA_CAIXA_ENTRADA_NFE");
    if (!ambiente.isEmpty()) return ambiente;
    if (!configuracaoHost.isEmpty() && QFileInfo::exists(configuracaoHost)) {
        rtl::TMemIniFile ini(configuracaoHost);
        const QString pasta = ini.ReadString(QStringLiteral("XmlStore"), QStringLiteral("PastaCaixaEntrada"), QString());
        if (!pasta.isEmpty()) return pasta;
    }
    return QDir(hostdb::Connection::dataDirectory()).filePath(QStringLiteral("demo/caixa-nfe"));
}

QList<DocumentoCaixa> LeCaixaEntradaNFe(const QString& pasta) {
    QList<DocumentoCaixa> documentos;
    if (pasta.isEmpty()) return documentos;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name)) {
        DocumentoCaixa d;
        if (Le(dir.filePath(nome), d)) documentos.append(d);
    }
    return documentos;
}

QString XmlCaixaEntradaNFe(const QString& chave, const QString& senaoHouver, const QString& pasta) {
    if (!chave.trimmed().isEmpty())
        for (const DocumentoCaixa& d : LeCaixaEntradaNFe(pasta.isEmpty() ? PastaCaixaEntradaNFe() : pasta))
            if (d.chave == chave.trimmed()) return d.xml;
    return senaoHouver;
}

int DistribuiCaixaEntradaNFe(hostdb::Connection& conexao, const QList<DocumentoCaixa>& documentos) {
    // The companies by the digits of their CNPJ.
    QList<std::pair<QString, QVariant>> empresas;
    {
        auto q = conexao.prepare(QStringLiteral("SELECT CODIGO_EMPRESA, CGC FROM VELDA_FIS.EMPRESA WHERE CGC IS NOT NULL"));
        q->execute();
        while (q->next()) empresas.append({Digitos(q->value(1).toString()), q->value(0)});
    }
    int escritas = 0;
    for (const DocumentoCaixa& d : documentos) {
        for (const auto& [cnpj, empresa] : empresas) {
            if (cnpj.isEmpty() || cnpj != Digitos(d.cnpjDestinatario)) continue;
            hostdb::Binds existe{{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CHAVE"), d.chave}};
            if (conexao
                    .selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CODIGO_EMPRESA = "
                                                ":EMPRESA AND CHAVE = :CHAVE"),
                                 existe)
                    .toInt() > 0)
                continue;
            const qlonglong id =
                conexao.selectValue(QStringLiteral("SELECT NVL(MAX(ID_MDECONSULTARETORNO), 0) + 1 FROM VELDA_FIS.MDE_CONSULTARETORNO"))
                    .toLongLong();
            hostdb::Binds b{{QStringLiteral("ID"), id},
                            {QStringLiteral("EMPRESA"), empresa},
                            {QStringLiteral("CHAVE"), d.chave},
                            {QStringLiteral("DHEMI"), d.dhEmi},
                            {QStringLiteral("SERIE"), d.serie},
                            {QStringLiteral("NNF"), d.nnf},
                            {QStringLiteral("SITUACAO"), d.situacao},
                            {QStringLiteral("VALOR"), d.valorTotal},
                            {QStringLiteral("CNPJ"), Digitos(d.cnpjEmitente)},
                            {QStringLiteral("NOME"), d.nomeEmitente.left(150)},
                            {QStringLiteral("NSU"), QStringLiteral("%1").arg(id, 15, 10, QLatin1Char('0'))}};
            conexao.execute(
                QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, DHEMI, "
                               "TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, "
                               "ARQUIVO_XML_INVALIDO, IGNORAR_IMPORTACAO, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, "
                               "CHAVE_IMPORTADAMANUAL, WEBSERVICE_RETORNO, DATA_HORA_CRIACAO, NSU) VALUES (:ID, :EMPRESA, :CHAVE, "
                               ":DHEMI, 'NFE', :SERIE, :NNF, :SITUACAO, :VALOR, :CNPJ, :NOME, 'N', 0, "
                               "'N', 'N', 'N', 'N', 'NFeDistribuicaoDFe', SYSDATE, :NSU)"),
                b);
            ++escritas;
        }
    }
    conexao.commit();
    return escritas;
}

QString RespostaManifestoCaixa(const QString& chave) {
    return QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
                          "<tpAmb>1</tpAmb><verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>"
                          "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb>"
                          "<verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>135</cStat>"
                          "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe></infEvento></retEvento>"
                          "</retEnvEvento>")
        .arg(chave);
}

QString RespostaDistribuicaoCaixa(const DocumentoCaixa& documento) {
    return QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>1</tpAmb>"
                          "<verAplic>AN_1.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
                          "<ultNSU>000000000000001</ultNSU><maxNSU>000000000000001</maxNSU><loteDistDFeInt>"
                          "<docZip NSU=\"000000000000001\" schema=\"procNFe_v4.00.xsd\">%1</docZip></loteDistDFeInt>"
                          "</retDistDFeInt>")
        .arg(edocs::CompactaGzipBase64(documento.xml));
}

void PublicaRespostasCaixaNFe(const QString& nfeConfigIni, const QList<DocumentoCaixa>& documentos,
                              const QStringList& outrasChaves) {
    const QDir pasta = QFileInfo(nfeConfigIni).absoluteDir();
    pasta.mkpath(QStringLiteral("caixa"));
    const auto grava = [&pasta](const QString& nome, const QString& conteudo) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(conteudo.toUtf8());
    };
    rtl::TMemIniFile ini(nfeConfigIni);
    QStringList chaves = outrasChaves;
    for (const DocumentoCaixa& d : documentos) chaves << d.chave;
    for (const QString& chave : chaves) {
        if (chave.size() != 44) continue;
        const QString nome = QStringLiteral("caixa/manifesto-%1.xml").arg(chave);
        grava(nome, RespostaManifestoCaixa(chave));
        ini.WriteString(QStringLiteral("MANIFESTACAO"), chave, nome);
    }
    for (const DocumentoCaixa& d : documentos) {
        const QString nome = QStringLiteral("caixa/distribuicao-%1.xml").arg(d.chave);
        grava(nome, RespostaDistribuicaoCaixa(d));
        ini.WriteString(QStringLiteral("DISTRIBUICAO"), d.chave, nome);
    }
    ini.UpdateFile();
}

QStringList ChavesCaixaEntrada(hostdb::Connection& conexao) {
    QStringList chaves;
    auto q = conexao.prepare(QStringLiteral("SELECT DISTINCT CHAVE FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE TIPO_CONSULTA = "
                                            "'NFE' AND CHAVE IS NOT NULL ORDER BY CHAVE"));
    q->execute();
    while (q->next()) chaves << q->value(0).toString();
    return chaves;
}

}  // namespace services

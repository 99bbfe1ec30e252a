#include "platform/host/DemoSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/IniFiles.h"

namespace host {

namespace {

struct Chave {
    const char* secao;
    const char* chave;
    QString valor;
};

// What the demo's rows print and read: the firm the Demanta form names as responsible for the freight
// ICMS, the Silvatro forms' registration, package return place and booking telephone, the word
// processor the document models merge into, the application code of the Trafegus requests, the
// packing line's weights files of the demo lists and the demo plants' S.I.F. numbers.
std::vector<Chave> ChavesDemo() {
    return {
        {"Faturamento", "PastaPesosPedido", QDir(hostdb::Connection::dataDirectory()).filePath(QStringLiteral("demo/pesos"))},
        {"Demanta", "ResponsavelIcmsFrete", QStringLiteral("TRANSPORTES RAPIDO LTDA")},
        {"Trafegus", "CodigoAplicacao", QStringLiteral("101")},
        {"Silvatro", "Registro", QStringLiteral("REG. MAPA PR-000123-4")},
        {"Silvatro", "LocalDevolucaoEmbalagem", QStringLiteral("RUA DO CAMPO 10, CENTRO, CAMPO NOVO - PR")},
        {"Silvatro", "TelefoneAgendamento", QStringLiteral("(45) 3333-0000")},
        {"Documentos", "EditorTexto", QStringLiteral("WORD")},
        {"Certificados", "SifDemantaBrumal", QStringLiteral("1001")},
        {"Certificados", "SifTrindeo", QStringLiteral("1002")},
        {"Certificados", "SifQuintrel", QStringLiteral("1003")},
        {"Certificados", "SifQuissa", QStringLiteral("1004")},
        {"Certificados", "SifVelturo", QStringLiteral("1005")},
        {"Certificados", "SifLorvane", QStringLiteral("1006")},
    };
}

}  // namespace

QString ArquivoConfiguracaoHost() {
    const QString arquivo = qEnvironmentVariable("CORVANA_HOST_CONFIG");
    if (!arquivo.isEmpty()) return arquivo;
    QString pasta = qEnvironmentVariable("CORVANA_HOST_DIR");
    if (pasta.isEmpty()) pasta = QCoreApplication::applicationDirPath();
    return QDir(pasta).filePath(QStringLiteral("corvana.ini"));
}

QString EscreveConfiguracaoDemo() {
    const QString arquivo = ArquivoConfiguracaoHost();
    rtl::TMemIniFile ini(arquivo);
    bool acrescentou = false;
    for (const Chave& c : ChavesDemo()) {
        const QString secao = QString::fromLatin1(c.secao), chave = QString::fromLatin1(c.chave);
        if (ini.ValueExists(secao, chave)) continue;
        ini.WriteString(secao, chave, c.valor);
        acrescentou = true;
    }
    if (acrescentou) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        ini.UpdateFile();
    }
    return arquivo;
}

}  // namespace host

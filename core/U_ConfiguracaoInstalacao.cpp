#include "core/U_ConfiguracaoInstalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/rtl/IniFiles.h"

QString PastaProgramaHost() {
    const QString pasta = qEnvironmentVariable("CORVANA_HOST_DIR");
    if (!pasta.isEmpty()) return pasta;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString LeConfiguracaoInstalacao(const char* variavelAmbiente, const QString& secao, const QString& chave) {
    if (variavelAmbiente) {
        const QString valor = qEnvironmentVariable(variavelAmbiente);
        if (!valor.isEmpty()) return valor;
    }
    QString arquivo = qEnvironmentVariable("CORVANA_HOST_CONFIG");
    if (arquivo.isEmpty()) arquivo = QDir(PastaProgramaHost()).filePath(QStringLiteral("corvana.ini"));
    if (!QFileInfo::exists(arquivo)) return QString();
    const rtl::TMemIniFile ini(arquivo);
    return ini.ReadString(secao, chave, QString());
}

bool LeConfiguracaoInstalacaoLigada(const char* variavelAmbiente, const QString& secao, const QString& chave) {
    const QString valor = LeConfiguracaoInstalacao(variavelAmbiente, secao, chave).trimmed().toLower();
    return valor == QLatin1String("1") || valor == QLatin1String("true") || valor == QLatin1String("sim");
}

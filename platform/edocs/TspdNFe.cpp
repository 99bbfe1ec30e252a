#include "platform/edocs/TspdNFe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/rtl/IniFiles.h"

namespace edocs {

namespace {

QString Digitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    return digitos;
}

}  // namespace

void TspdNFe::LoadConfig(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile())
        throw EspdNFe(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(arquivo));
    arquivoConfig_ = arquivo;
}

QString TspdNFe::ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf) {
    if (!Configurado())
        throw EspdNFe(
            QStringLiteral("Componente NFe não configurado: carregue o arquivo de configuração "
                           "(LoadConfig) antes de consultar."));
    if (tipo != QLatin1String("CNPJ") && tipo != QLatin1String("IE") && tipo != QLatin1String("CPF"))
        throw EspdNFe(QStringLiteral("Tipo de documento inválido: %1").arg(tipo));
    if (CNPJ.trimmed().isEmpty() || UF.trimmed().isEmpty())
        throw EspdNFe(QStringLiteral("CNPJ e UF do emitente devem ser informados."));
    if (uf.trimmed().size() != 2) throw EspdNFe(QStringLiteral("UF inválida: %1").arg(uf));

    rtl::TMemIniFile ini(arquivoConfig_);
    if (ini.SectionExists(QStringLiteral("CERTIFICADO"))) {
        // The certificate opens only with its own password; the text never repeats it.
        if (CaminhoCertificado.trimmed().isEmpty())
            throw EspdNFe(QStringLiteral("Certificado digital não informado."));
        if (SenhaCertificado !=
            ini.ReadString(QStringLiteral("CERTIFICADO"), QStringLiteral("Senha"), QString()))
            throw EspdNFe(QStringLiteral("Não foi possível abrir o certificado digital: senha inválida."));
    }
    const QString resposta =
        ini.ReadString(QStringLiteral("CONSULTA_CADASTRO"), Digitos(documento), QString());
    if (resposta.isEmpty())
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ-%1: sem resposta para o documento %2.")
                          .arg(uf.trimmed().toUpper(), documento));
    const QString caminho = QDir(QFileInfo(arquivoConfig_).absolutePath()).filePath(resposta);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ-%1: resposta ilegível.")
                          .arg(uf.trimmed().toUpper()));
    return QString::fromUtf8(arquivo.readAll());
}

}  // namespace edocs

#include "core/LivroXlsx.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#include "platform/rtl/Exceptions.h"

LivroXlsx::LivroXlsx(const QString& caminho)
    : destino_(caminho), temporario_(caminho + QStringLiteral(".tmp")) {
    const QByteArray arquivo = QFile::encodeName(temporario_);
    wb_ = workbook_new(arquivo.constData());
    if (!wb_) throw rtl::Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(caminho));
}

LivroXlsx::~LivroXlsx() {
    if (wb_) {
        workbook_close(wb_);
        QFile::remove(temporario_);
    }
}

lxw_worksheet* LivroXlsx::Folha(const QString& nome) {
    const QByteArray n = nome.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb_, nome.isEmpty() ? nullptr : n.constData());
    if (!ws) throw rtl::Exception(QStringLiteral("Não foi possível criar a planilha %1").arg(nome));
    return ws;
}

lxw_format* LivroXlsx::FormatoData(const char* mascara) {
    lxw_format* f = workbook_add_format(wb_);
    format_set_num_format(f, mascara);
    return f;
}

void LivroXlsx::Salva() {
    lxw_workbook* wb = wb_;
    wb_ = nullptr;
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR) {
        QFile::remove(temporario_);
        throw rtl::Exception(QString::fromUtf8(lxw_strerror(erro)));
    }
    // One rename replaces the old file: there is no moment without either of them.
    std::error_code falha;
    std::filesystem::rename(QFile::encodeName(temporario_).toStdString(),
                            QFile::encodeName(destino_).toStdString(), falha);
    if (falha) {
        QFile::remove(temporario_);
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(destino_));
    }
}

void VerificaXlsx(lxw_error erro) {
    if (erro != LXW_NO_ERROR) throw rtl::Exception(QString::fromUtf8(lxw_strerror(erro)));
}

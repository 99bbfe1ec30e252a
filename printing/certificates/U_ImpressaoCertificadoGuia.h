#pragma once
// What the certificate and guide layouts share: the sheets they print (cells at a row and column, each
// with its style, value, cut and condition), the formats their blocks print with, the workstation's
// date and the plants' S.I.F. numbers of the installation.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/textprint/Estilos.h"

namespace textprint {
class TRDprint;
}

namespace certificados {

// One cell of a sheet. No style prints with Imp (the job's default), else ImpF.
struct ItemFolha {
    int linha = 0;
    int coluna = 0;
    std::optional<textprint::TFonte> estilo;
    std::function<QString()> valor;
    std::function<bool()> quando;  // empty: always
    int corte = 0;                 // only the first characters (0: all)
    // Repeats data the block prints elsewhere: left out when one of its cells is taken by another item
    // printed by the same sheet.
    bool cede = false;
};

// The sheet's items whose condition holds, in order, with `col` added to every column.
void ImprimeFolha(textprint::TRDprint& rd, const std::vector<ItemFolha>& folha, int col = 0);

// Formats.
// ",0.000" right-aligned to the width.
QString FormataPeso(double peso, int largura = 15);
// ",0.00" (or ",0.000") right-aligned to the width.
QString FormataQuantidade(double quantidade, int largura = 10, int decimais = 2);
// The value, one blank, the unit word.
QString FormataGraus(const QString& grau1, const QString& grau2);
// "00".
QString FormataVias(double vias);
// The long time format; empty for 00:00 when `soNaoZero`.
QString FormataHoraLacre(const QTime& hora, bool soNaoZero = false);
// The city right-aligned to the width, then ",".
QString FormataLocal(const QString& cidade, int largura = 24);
QString FormataDia(const QDate& data);
QString FormataAno(const QDate& data, bool doisDigitos = false);

// The workstation's date (RelogioLocal when set).
QDate Hoje();

// "S.I.F. " and the plant's number of the installation setting (key of section [Certificados], or the
// environment variable CORVANA_CERTIFICADOS_<KEY>); without a number the text alone.
QString TextoSifPlanta(const char* chave);

}  // namespace certificados

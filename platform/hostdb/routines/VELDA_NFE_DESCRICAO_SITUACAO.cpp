// VELDA_NFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the short texts of an electronic
// document's situation letter ("NF"), of an outgoing note's own letter ("NS") and of an incoming
// invoice's own letter ("NE") and of its form of issue; and DESCRICAO_SITUACAO_TELAS, the caption and colour name of
// each situation filter of the note screens (the window's text colour for a code without row).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant DescricaoSituacao(const QString& letra) {
    if (letra == QLatin1String("D")) return QStringLiteral("Digitação");
    if (letra == QLatin1String("P")) return QStringLiteral("Processamento");
    if (letra == QLatin1String("A")) return QStringLiteral("Autorizada");
    if (letra == QLatin1String("G")) return QStringLiteral("Denegada");
    if (letra == QLatin1String("C")) return QStringLiteral("Cancelada");
    if (letra == QLatin1String("I")) return QStringLiteral("Inutilizada");
    if (letra == QLatin1String("R")) return QStringLiteral("Rejeitada");
    if (letra == QLatin1String("E")) return QStringLiteral("Erro");
    if (letra == QLatin1String("T")) return QStringLiteral("Transmitida");
    if (letra == QLatin1String("V")) return QStringLiteral("Validada");
    return {};
}

// An outgoing note's own situation letter ("NS"): open, open with divergences, generated and in emission,
// issued, cancelled, denied; the words of the note lists' situation filters.
QVariant DescricaoSituacaoNota(const QString& letra) {
    if (letra == QLatin1String("P")) return QStringLiteral("Aberta");
    if (letra == QLatin1String("D")) return QStringLiteral("Divergente");
    if (letra == QLatin1String("G")) return QStringLiteral("Em Emissão");
    if (letra == QLatin1String("I")) return QStringLiteral("Emitida");
    if (letra == QLatin1String("C")) return QStringLiteral("Cancelada");
    if (letra == QLatin1String("R")) return QStringLiteral("Denegada");
    return {};
}

// An incoming invoice's own situation letter ("NE").
QVariant DescricaoSituacaoEntrada(const QString& letra) {
    if (letra == QLatin1String("A")) return QStringLiteral("Aberta");
    if (letra == QLatin1String("D")) return QStringLiteral("Divergências");
    if (letra == QLatin1String("V")) return QStringLiteral("Advertências");
    if (letra == QLatin1String("O")) return QStringLiteral("Ag. Análise");
    if (letra == QLatin1String("L")) return QStringLiteral("Analisado");
    if (letra == QLatin1String("F")) return QStringLiteral("Fechada");
    if (letra == QLatin1String("C")) return QStringLiteral("Cancelada");
    if (letra == QLatin1String("R")) return QStringLiteral("Denegada");
    return {};
}

QVariant DescricaoForma(int codigo) {
    switch (codigo) {
        case 1: return QStringLiteral("Normal");
        case 2: return QStringLiteral("Contingência FS");
        case 3: return QStringLiteral("Contingência SCAN");
        case 4: return QStringLiteral("Contingência DPEC");
        case 5: return QStringLiteral("Contingência FS-DA");
        case 6: return QStringLiteral("Contingência SVC-AN");
        case 7: return QStringLiteral("Contingência SVC-RS");
        case 9: return QStringLiteral("Contingência off-line NFC-e");
        default: return {};
    }
}

// Situation filters of the note lists by screen code: caption and colour name. The installation may
// word and colour them in VELDA_NFE.SITUACAO_TELA; these are the standard ones.
struct SituacaoTela {
    const char* codigo;
    const char* texto;
    const char* cor;
};
constexpr SituacaoTela kSituacoesTela[] = {
    {"D", "Abertas", "clBlack"},   {"I", "Divergente", "clMaroon"}, {"E", "Em Emissão", "clGreen"},
    {"A", "Emitida", "clBlue"},    {"C", "Cancelada", "clGray"},    {"R", "Denegada", "clPurple"},
};

const RoutineRegistrar registrar{
    procedure("VELDA_NFE.DESCRICAO_SITUACAO_TELAS",
              {RoutineParam{QStringLiteral("SITUACAO"), ParamMode::InOut, false, {}}, out("COR_LABEL")},
              [](Connection& c, RoutineArgs& a) {
                  const QString codigo = a[0].toString().trimmed().toUpper();
                  Binds b{{QStringLiteral("SITUACAO"), codigo}};
                  const QVariant texto = c.selectValue(
                      QStringLiteral("SELECT DESCRICAO FROM VELDA_NFE.SITUACAO_TELA WHERE SITUACAO = :SITUACAO"), b);
                  if (texto.isValid() && !texto.isNull()) {
                      a[1] = c.selectValue(
                          QStringLiteral("SELECT COR FROM VELDA_NFE.SITUACAO_TELA WHERE SITUACAO = :SITUACAO"), b);
                      a[0] = texto;
                      return;
                  }
                  for (const SituacaoTela& s : kSituacoesTela)
                      if (codigo == QLatin1String(s.codigo)) {
                          a[0] = QString::fromUtf8(s.texto);
                          a[1] = QString::fromLatin1(s.cor);
                          return;
                      }
                  // A code the installation does not word keeps its text and the window's colour.
                  a[1] = QStringLiteral("clWindowText");
              }),
    function("VELDA_NFE.DESCRICAO_SITUACAO", {in("P_SITUACAO"), inDefault("P_TIPO", QStringLiteral("NF"))},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 if (a[1].toString().trimmed().toUpper() == QLatin1String("NE"))
                     return DescricaoSituacaoEntrada(a[0].toString().trimmed().toUpper());
                 if (a[1].toString().trimmed().toUpper() == QLatin1String("NS"))
                     return DescricaoSituacaoNota(a[0].toString().trimmed().toUpper());
                 // The installation's own texts of a document first, then the standard ones.
                 Binds b{{QStringLiteral("SITUACAO"), a[0]}};
                 const QVariant propria = c.selectValue(
                     QStringLiteral("SELECT DESCRICAO FROM VELDA_NFE.SITUACAO_DOCUMENTO WHERE SITUACAO = :SITUACAO"), b);
                 if (propria.isValid() && !propria.isNull()) return propria;
                 return DescricaoSituacao(a[0].toString().trimmed().toUpper());
             }),
    function("VELDA_NFE.DESCRICAO_FORMA_EMISSAO", {in("P_FORMA_EMISSAO")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 return DescricaoForma(a[0].toInt());
             }),
};

}  // namespace
}  // namespace hostdb::routines

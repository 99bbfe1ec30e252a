// VELDA.PKG_ERRO: the user's text for a raw database message (the error dialog shows it).

#include <QRegularExpression>

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

struct KnownError {
    int code;
    const char* text;
};

// The messages users meet when a screen writes against the constraints.
constexpr KnownError kKnownErrors[] = {
    {1, "Registro já cadastrado: já existe um registro com esta chave."},
    {54, "Registro bloqueado por outro usuário. Tente novamente em instantes."},
    {1400, "Campo obrigatório não informado."},
    {1403, "Registro não encontrado."},
    {1407, "Campo obrigatório não informado."},
    {1722, "Número inválido."},
    {2291, "Registro relacionado não encontrado."},
    {2292, "O registro não pode ser excluído: existem registros que dependem dele."},
    {12899, "Valor maior que o tamanho do campo."},
};

// The user's text of a message, or a null QString when the message is none that we know.
QString translate(const QString& message) {
    static const QRegularExpression appError(QStringLiteral("ORA-20\\d\\d\\d: "));
    const QRegularExpressionMatch app = appError.match(message);
    if (app.hasMatch()) {
        // The application's own text, every line of it, up to the next error of the stack (the
        // "ORA-06512: at ..." lines the database appends).
        static const QRegularExpression nextError(QStringLiteral("(^|\\s)ORA-\\d{5}"));
        QString text = message.mid(app.capturedEnd());
        const QRegularExpressionMatch next = nextError.match(text);
        if (next.hasMatch()) text.truncate(next.capturedStart());
        return text.trimmed();
    }
    static const QRegularExpression oraCode(QStringLiteral("ORA-(\\d{5})"));
    const QRegularExpressionMatch ora = oraCode.match(message);
    if (ora.hasMatch()) {
        const int code = ora.captured(1).toInt();
        for (const KnownError& k : kKnownErrors)
            if (k.code == code) return QString::fromUtf8(k.text);
    }
    return {};
}

const RoutineRegistrar registrar{
    function("VELDA.PKG_ERRO.MENSAGEM_ERRO", {in("P_MENSAGEM")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 const QString message = a[0].toString();
                 const QString text = translate(message);
                 return text.isEmpty() ? message : text;
             }),
    // A translated message, Null when there is none: the caller then shows its own text.
    function("VELDA.PKG_ERRO.MENSAGEM_PKG", {in("P_MENSAGEM")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 const QString text = translate(a[0].toString());
                 return text.isEmpty() ? QVariant() : QVariant(text);
             }),
};

}  // namespace
}  // namespace hostdb::routines

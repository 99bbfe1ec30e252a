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
    {1476, "Divisão por zero no cálculo: confira os valores informados."},
    {1843, "Data inválida: o mês informado não existe."},
    {1847, "Data inválida: o dia informado não existe no mês."},
    {1849, "Hora inválida: a hora deve estar entre 1 e 12."},
    {1850, "Hora inválida: a hora deve estar entre 0 e 23."},
    {1851, "Hora inválida: os minutos devem estar entre 0 e 59."},
    {1852, "Hora inválida: os segundos devem estar entre 0 e 59."},
    {1858, "Data inválida: há letras onde se esperavam números."},
    {1861, "Data inválida: o texto não está no formato da data."},
};

// The database's own English texts that name what failed: the user's text keeps that name.
struct KnownPattern {
    const char* pattern;  // on the raw message; its first group is the name kept
    const char* text;     // %1: that name
};
constexpr KnownPattern kKnownPatterns[] = {
    {"ORA-01653: unable to extend table (\\S+)",
     "Não há espaço no banco de dados para gravar na tabela %1: nada foi gravado. Avise o administrador do banco de "
     "dados."},
    {"ORA-02091: (transaction rolled back)",
     "A transação foi desfeita pelo banco de dados: nada dela foi gravado. Tente gravar novamente."},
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
    for (const KnownPattern& k : kKnownPatterns) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(k.pattern)).match(message);
        if (!m.hasMatch()) continue;
        const QString text = QString::fromUtf8(k.text);
        return text.contains(QLatin1String("%1")) ? text.arg(m.captured(1)) : text;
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

// VELDA_FIS.PKG_MDFE: the cargo manifest of an invoiced loading list, opened in 'D' with the company's
// next number. A list already carrying a manifest is refused. The texts of the situation letters.

#include <QHash>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", {in("SEQ_ROMANEIO"), inDefault("P_TIPO", 1)},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("R"), a[0]}};
                  // The manifest's key and number are read and written under the one write lock.
                  takeWriteLock(c);
                  const QVariant empresa = c.selectValue(
                      QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"), b);
                  if (!empresa.isValid())
                      RaiseApplicationError(-20001, QStringLiteral("Romaneio %1 não encontrado.").arg(a[0].toString()));
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :R"), b)
                          .toLongLong() > 0)
                      RaiseApplicationError(-20001,
                                            QStringLiteral("Romaneio %1 já possui MDFe.").arg(a[0].toString()));
                  b.set(QStringLiteral("E"), empresa);
                  b.set(QStringLiteral("ID"),
                        c.selectValue(QStringLiteral("SELECT NVL(MAX(ID_MDFE), 0) + 1 FROM VELDA_FIS.MDFE")));
                  b.set(QStringLiteral("NUMERO"),
                        c.selectValue(QStringLiteral("SELECT NVL(MAX(NUMERO_MDFE), 0) + 1 FROM VELDA_FIS.MDFE "
                                                     "WHERE CODIGO_EMPRESA = :E"), b));
                  c.execute(QStringLiteral("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                           "NUMERO_MDFE, SITUACAO_MDFE) VALUES (:ID, :E, :R, :NUMERO, 'D')"),
                            b);
              }),
    // The text of a manifest's situation letter.
    function("VELDA_FIS.PKG_MDFE.DESCRICAO_SITUACAO", {in("P_SITUACAO")}, [](Connection&, RoutineArgs& a) -> QVariant {
        static const QHash<QString, QString> textos{{QStringLiteral("D"), QStringLiteral("Digitação")},
                                                     {QStringLiteral("P"), QStringLiteral("Processamento")},
                                                     {QStringLiteral("A"), QStringLiteral("Autorizado")},
                                                     {QStringLiteral("E"), QStringLiteral("Encerrado")},
                                                     {QStringLiteral("C"), QStringLiteral("Cancelado")},
                                                     {QStringLiteral("G"), QStringLiteral("Denegado")}};
        const QString letra = a[0].toString();
        return textos.contains(letra) ? QVariant(textos.value(letra)) : QVariant();
    }),
    // The texts of the emission form (1 normal, 2 contingency) and of the issuer type.
    function("VELDA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", {in("P_FORMA")}, [](Connection&, RoutineArgs& a) -> QVariant {
        const QString forma = a[0].toString();
        if (forma == QLatin1String("1")) return QStringLiteral("Normal");
        if (forma == QLatin1String("2")) return QStringLiteral("Contingência");
        return {};
    }),
    function("VELDA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE", {in("P_TIPO")}, [](Connection&, RoutineArgs& a) -> QVariant {
        static const QHash<QString, QString> textos{{QStringLiteral("1"), QStringLiteral("Prestador de serviço de transporte")},
                                                     {QStringLiteral("2"), QStringLiteral("Transportador de carga própria")},
                                                     {QStringLiteral("3"), QStringLiteral("Prestador de serviço de transporte com CT-e globalizado")}};
        const QString tipo = a[0].toString();
        return textos.contains(tipo) ? QVariant(textos.value(tipo)) : QVariant();
    }),
};

}  // namespace
}  // namespace hostdb::routines

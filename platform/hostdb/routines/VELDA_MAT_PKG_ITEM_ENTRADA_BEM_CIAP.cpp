// VELDA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(sequencial_item_entrada, numero_parcelas,
// valor_credito, valor_parcela): builds the item's CIAP credit parcels anew, numbered 1 to numero_parcelas,
// each of valor_parcela (valor_credito / numero_parcelas when 0 or empty) and the last one taking the rest,
// so that they add up to the credit.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Replaces an item's whole parcel plan in one call: the arguments are checked, the old rows
// deleted, then one row inserted per parcel. Empty numbers read as 0 here, so a missing count is
// refused, a missing parcel value is derived, and a missing credit counts as 0. There is no commit
// in this code.
double Numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

const RoutineRegistrar registrar{
    procedure(
        "VELDA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA",
        {in("SEQUENCIAL_ITEM_ENTRADA"), in("NUMERO_PARCELAS"), in("VALOR_CREDITO"), in("VALOR_PARCELA")},
        [](Connection& c, RoutineArgs& a) {
            // The fraction is cut off before the range check: 2.9 gives 2 parcels, 0.5 gives 0 and
            // is refused.
            const int parcelas = int(Numero(a[1]));
            // Both checks come before the DELETE, so a refused call leaves the existing parcels in
            // place.
            if (a[0].isNull() || !a[0].isValid())
                RaiseApplicationError(-20001, QStringLiteral("Item da nota de entrada não informado."));
            if (parcelas <= 0)
                RaiseApplicationError(-20002, QStringLiteral("Número de parcelas do CIAP inválido."));
            const double credito = Numero(a[2]);
            double parcela = Numero(a[3]);
            // The divisor is at least 1 by now.
            if (parcela == 0) parcela = credito / parcelas;
            Binds item{{QStringLiteral("ITEM"), a[0]}};
            c.execute(
                QStringLiteral(
                    "DELETE FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                item);
            for (int n = 1; n <= parcelas; ++n) {
                // With a credit of 1000 in 48 parcels of 20.83, the first 47 take 979.01 and the
                // last 20.99. A single parcel takes the whole credit, whatever parcel value was
                // given.
                const double valor = n < parcelas ? parcela : credito - parcela * (parcelas - 1);
                Binds b{{QStringLiteral("ITEM"), a[0]},
                        {QStringLiteral("N"), n},
                        {QStringLiteral("VALOR"), valor}};
                c.execute(
                    QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP,\n"
                                   "       SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR)\n"
                                   "VALUES (VELDA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP.NEXTVAL, :ITEM, :N, :VALOR)"),
                    b);
            }
        }),
};

}  // namespace
}  // namespace hostdb::routines

/*
 * Draws form numbers from the sequence table and settles how a refused note is reported.
 * ProximoNumeroFormulario leaves its table lock held, so the caller must follow it with an update
 * that commits or with LiberaNumeracao. RecusaNota throws while writes are pending, and
 * ExecutaComRecusa, placed outside the run, shows that message once the run's own objects have
 * unwound.
 */
#include "printing/notes/formulario/U_NumeracaoNota.h"

#include <memory>

#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace formulario {

double ProximoNumeroFormulario(data::Database& db, double empresa, const char* marca) {
    return ProximoNumeroFormulario(db, empresa, QStringLiteral("Não existe sequência de nota fiscal para a empresa %1."),
                                   marca);
}

double ProximoNumeroFormulario(data::Database& db, double empresa, const QString& semSequencia, const char* marca) {
    // The lock must come before the read: otherwise two sessions could both see 41 as the greatest
    // number and both draw 42.
    auto trava = std::make_unique<data::Query>(&db, "Q_TravaSequencia");
    trava->SQL().SetText(QStringLiteral("Begin \n"
                                        "lock table velda_mat.nota_saida_sequencia in exclusive mode; \n"
                                        "End; "));
    trava->ExecSQL();
    auto proxima = std::make_unique<data::Query>(&db, "Q_ProximaNota");
    proxima->SQL().SetText(QStringLiteral("Select ") + (marca ? QString::fromLatin1(marca) + QLatin1Char(' ') : QString()) +
                           QStringLiteral("Max(sequencia_nota) + 1 proxima_nota \n"
                                          "  from velda_mat.nota_saida_sequencia \n"
                                          " where codigo_empresa = :empresa "));
    proxima->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    proxima->Open();
    const data::Field* numero = proxima->FieldByName(QStringLiteral("proxima_nota"));
    // Max over no rows still returns one row, holding null, so an unknown company shows up here
    // and not as an empty result.
    if (numero->IsNull()) {
        // No number to draw: the lock goes at once and the note prints nothing rather than a 0.
        LiberaNumeracao(db);
        // The cast keeps a long code whole: as a double, 1234567 would print as 1.23457e+06.
        throw rtl::Exception(semSequencia.arg(QString::number(qint64(empresa))));
    }
    return numero->AsFloat();
}

void LiberaNumeracao(data::Database& db) {
    db.CommitAtOnce();
}

TGravacaoDoTrabalho::TGravacaoDoTrabalho(data::Database& db) : retidas_(db.Connection()) {}

void RecusaNota(data::Database& db, const QString& texto) {
    if (hostdb::holdsWriteTransaction(db.Connection())) throw ENotaRecusada(texto);
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

void ExecutaComRecusa(const std::function<void()>& corrida) {
    try {
        corrida();
    } catch (const ENotaRecusada& recusa) {
        ui::MessageDlg(recusa.Message(), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

}  // namespace formulario

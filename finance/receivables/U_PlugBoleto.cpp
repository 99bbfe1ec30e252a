#include "finance/receivables/U_PlugBoleto.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/ui/RichEdit.h"

std::vector<TChamadaPlugBoleto>& ChamadasPlugBoleto() {
    static std::vector<TChamadaPlugBoleto> chamadas;
    return chamadas;
}

TFalhaPlugBoleto& FalhaPlugBoleto() {
    static TFalhaPlugBoleto falha;
    return falha;
}

namespace {

void Linha(ui::RichEdit* memo, const QString& texto, ui::TColor cor) {
    if (!memo) return;
    memo->SetSelStart(memo->GetTextLen());
    memo->SelAttributes.Color = cor;
    memo->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
    memo->Lines().Add(texto);
}

}  // namespace

void IncluiBoletosPlugBoleto(ui::Component*, data::Query& boletos, data::Query&, ui::RichEdit* memo) {
    TChamadaPlugBoleto chamada{QStringLiteral("Inclui"), {}, {}, {}, {}};
    for (boletos.First(); !boletos.Eof(); boletos.Next()) {
        const double titulo = boletos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
        chamada.titulos << titulo;
        const QString falha = FalhaPlugBoleto() ? FalhaPlugBoleto()(titulo) : QString();
        if (!falha.isEmpty()) {
            Linha(memo, QStringLiteral("Título %1: %2").arg(titulo, 0, 'f', 0).arg(falha), ui::clRed);
            continue;
        }
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "UPDATE VELDA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'PB' || SEQUENCIAL_TITULO_RECEBER\n"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND ID_INTEGRACAO_PLUGBOLETO IS NULL"));
        Q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        Q.ExecSQL();
        Linha(memo, QStringLiteral("Título %1: boleto incluído no PlugBoleto.").arg(titulo, 0, 'f', 0), ui::clBlack);
    }
    Data_Base().CommitAtOnce();
    ChamadasPlugBoleto().push_back(chamada);
}

void ImprimeBoletosPlugBoleto(ui::Component*, data::Query& titulos, const QString& sistema, const QString& extra,
                              const QString& origem) {
    TChamadaPlugBoleto chamada{QStringLiteral("Imprime"), {}, sistema, extra, origem};
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        chamada.titulos << titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    ChamadasPlugBoleto().push_back(chamada);
}

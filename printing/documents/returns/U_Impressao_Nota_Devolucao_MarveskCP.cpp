// The MarveskCP form: Marvesk's rules on a 166-column page, rows lower, and while the system numbers
// the forms (controla_formulario 0) the next series-6 number of the company, read under the sequence
// lock and held until the write-back stores it.

#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Marvesk.h"

namespace {

// The first sheet holds 13 rows (25 to 37): its carry-forward line stays above the authorisation text.
const marvesk::TPosicoes kCP = {
    166, {8, 102}, {4, 144}, {14, 2},  {14, 49}, {17, 2},  {17, 104}, {17, 148}, {19, 4},
    {19, 79}, {19, 124}, {19, 148}, {21, 4}, {21, 66}, {21, 95},  {21, 106},
    24, 21, 13,
    2, 12, 72, 88, 94, 99, 119, 145, 156, 0, 0, "#0.0",
    39, 42, 44,
    2, 47, 98, 102, 49, 2, 82, 120, 51, 20, 50, {20, 116, 142},
    {52, 2}, {63, 144}, false, false, nullptr};

// One more than the company's greatest series-6 note among incoming and outgoing notes; the first is 1.
double NumeroSerie6(data::Database& db, const data::Dataset& cab) {
    data::Query q(&db, QStringLiteral("Q_Numero_Serie6"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(nota_entrada),0)+1 numero_nota \n"
        "  FROM (SELECT MAX(nota_entrada) nota_entrada \n"
        "          FROM velda_mat.nota_entrada \n"
        "         WHERE codigo_empresa = :codigo_empresa \n"
        "           AND serie = '6' \n"
        "           AND especie = 'NF' \n"
        "        UNION \n"
        "        SELECT MAX(nota_saida) nota_entrada \n"
        "          FROM velda_mat.nota_saida \n"
        "         WHERE codigo_empresa = :codigo_empresa \n"
        "           AND serie = '6' \n"
        "           AND especie = 'NF') "));
    q.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.Open();
    return q.FieldByName(QStringLiteral("numero_nota"))->AsFloat();
}

devolucao::TMembroDevolucao MembroCP() {
    devolucao::TMembroDevolucao m = marvesk::Membro("ImprimeNotaDevolucaoMarveskCP", kCP);
    m.numeracao = devolucao::TNumeracaoDevolucao::SequenciaControlada;
    m.proximoNumero = NumeroSerie6;
    m.reimpressaoPelaDevolucao = true;
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoMarveskCP(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = MembroCP();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}

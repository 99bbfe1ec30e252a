// Dramor's trade bill: raw bill text, the titles printed marked "I".

#include "printing/documents/tradebills/U_Impressao_Duplicata.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using duplicata::Aparado;
using duplicata::Coluna;
using duplicata::Texto;

namespace {

const QString kData = QStringLiteral("dd/mm/yyyy");
const QString kNota = QStringLiteral("000000");
const QString kValor = QStringLiteral("###,###,##0.00");

// The lambda keeps just the slice number and reads the form when a bill is built, so the shared
// layout never holds an amount. Any number other than 1 or 2 gives the third slice.
duplicata::PecaTexto Extenso(int linha) {
    return Texto(47, [linha](const TF_Nota_Faturada& f, const data::Dataset&) {
        return duplicata::MaiusculasAZ(linha == 1 ? f.texto1 : linha == 2 ? f.texto2 : f.texto3);
    });
}

const duplicata::TDuplicataTexto& Layout() {
    static const duplicata::TDuplicataTexto layout{
        QStringLiteral("ImprimeDuplicataDramor"),
        {
            {6, {Coluna(90, "data_emissao", kData)}},
            {10,
             {Coluna(38, "nota_saida", kNota), Coluna(17, "valor", kValor), Coluna(17, "numero_titulo"),
              Coluna(9, "data_vencimento", kData)}},
            {17, {Coluna(47, "razao_social")}},
            {18, {Coluna(47, "endereco")}},
            {19, {Aparado(47, "descricao"), Coluna(54, "uf")}},
            {20,
             {Coluna(47, "descricao"), Texto(0, [](const TF_Nota_Faturada&, const data::Dataset&) { return QStringLiteral(" - "); }),
              Coluna(0, "uf"), Coluna(43, "cep")}},
            {21, {Coluna(47, "endereco")}},
            {22, {Coluna(47, "cgc"), Coluna(43, "inscricao_estadual")}},
            {25, {Extenso(1)}},
            {26, {Extenso(2)}},
            {27, {Extenso(3)}},
        },
        &duplicata::AbreDuplicatas,
        true};
    return layout;
}

}  // namespace

void ImprimeDuplicataDramor(TF_Nota_Faturada** f) { duplicata::ImprimeDuplicataTexto(**f, Layout()); }

/*
 * Prints the report's orders as a running layout whose closing block follows the rows instead of
 * standing at a fixed place. The selection's products are checked first, then the state is filled
 * from the first row, and layout and closing block work on that one state. The block moves the
 * state's row counter itself, so its positions are counted from the counter's value on entry.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioZorvicAlimentos.h"

#include <algorithm>

#include "core/U_Utilitarios.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"

using namespace certificados;
using textprint::normal;

namespace {

// One row below the area for the first line, the rest from two rows further.
void ImprimeTotaisCertificadoSanitarioPedidoZorvicAlimentos(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    // Both increments are kept in the state. With linha 23 on entry, S is 24 and L is 25, so the
    // next lines print from row 26 and the date on row 34.
    const int S = ++e.linha;
    e.Imp(S, 25, e.Notas());
    e.Imp(S, 55, f.edSerie->Text());
    e.Imp(S, 75, FormataPeso(e.peso));
    e.Imp(S, 95, FormataQuantidade(e.quantidade, 9, 3));
    e.Imp(S, 120, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    const int L = ++e.linha;
    e.Imp(L + 1, 25, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(L + 1, 87, e.Split(f.edtRemetente, e.remetente));
    e.Imp(L + 2, 23, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(L + 2, 89, e.Consignatario(34));
    e.Imp(L + 3, 32, e.Origem());
    e.Imp(L + 3, 88, e.Split(f.edtEmbarcador, e.embarcador));
    e.Imp(L + 4, 25, QStringLiteral("RODOVIARIO - ") + e.Campo("PLACA_VEICULO"));
    e.Imp(L + 4, 84, e.Destino());
    // An empty time or copies text prints nothing and leaves its place blank.
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(L + 5, 32, hora);
    e.Imp(L + 5, 87, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    if (!vias.isEmpty()) e.Imp(L + 6, 64, vias);
    e.Imp(L + 9, 87, FormataDia(e.dataEmissao), normal);
    e.Imp(L + 9, 95, MesPorExtenso(e.dataEmissao.month()), normal);
    e.Imp(L + 9, 132, FormataAno(e.dataEmissao, true), normal);
}

}  // namespace

void ImprimeCertificadoSanitarioPedidoZorvicAlimentos(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    static const LayoutPedidoCorrido kZorvic{12, 11, 11, false, 7, 75, 15, 95, 9, 120,
                                             130, 7, true, true, 125, false, false, QString()};
    VerificacaoProdutosSelecao(QStringLiteral("/*PRG#8992*/"));
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    // An empty report gives the state only its issue date; the other values keep their defaults.
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    // The form's consignee field holds 34 characters.
    e.consignatario = e.consignatario.left(34);
    ImprimeLayoutPedidoCorrido(e, kZorvic, [&e] { ImprimeTotaisCertificadoSanitarioPedidoZorvicAlimentos(e); });
}

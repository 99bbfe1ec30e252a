/*
 * Prints the products by rows and closes with its own block at fixed rows from 24 down. The state
 * is filled from the first report row before the layout starts; when the layout closes, it passes
 * weight and quantity, which are put into that state before the block reads it. MetodoCPedido
 * chooses between two forms of the block, which differ in totals, origin, copies column,
 * observation and date rows.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoBrumalFonteval.h"

#include <algorithm>

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"

using namespace certificados;
using textprint::normal;

namespace {

void ImprimeTotaisGuiaTransitoPedidoBrumalFonteval(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    const bool m = MetodoCPedido();
    // These replace the sums the layout has just passed in.
    if (m) {
        // The running totals kept on the screen after the last product row.
        e.quantidade = f.Total_Formulario_Qtde;
        e.peso = f.Total_Formulario_Peso;
    }
    e.Imp(24, 20, e.Notas());
    e.Imp(24, 50, f.edSerie->Text());
    e.Imp(24, 68, FormataPeso(e.peso));
    e.Imp(24, 91, FormataQuantidade(e.quantidade, 9));
    e.Imp(24, 107, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    e.Imp(26, 21, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(26, 84, e.Split(f.edtRemetente, e.remetente));
    e.Imp(27, 20, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(27, 85, e.Consignatario());
    // With the method off, the origin shows only when the box is ticked.
    if (f.CheckBox2->Checked() || m) e.Imp(28, 22, e.Origem());
    // Reopened so the list is read afresh for this block.
    f.Q_SIF->Close();
    f.Q_SIF->Open();
    if (!m) e.Imp(28, 28, QStringLiteral("S.I.F."));
    int coluna = m ? 47 : 33;
    // One number every 5 columns, each after its separator: three numbers with the method off
    // stand at columns 33, 38 and 43, after the S.I.F. caption; with it on they start at 47.
    for (f.Q_SIF->First(); !f.Q_SIF->Eof(); f.Q_SIF->Next(), coluna += 5)
        e.Imp(28, coluna, (m ? QStringLiteral(",") : QStringLiteral(" ")) +
                              f.Q_SIF->FieldByName(QStringLiteral("SIF"))->AsString());
    e.Imp(28, 84, e.Split(f.edtEmbarcador, e.embarcador));
    e.Imp(29, 20, e.Campo("MEIO_TRANSPORTE"));
    e.Imp(29, 79, e.Destino());
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(30, 31, hora);
    e.Imp(30, 83, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    if (!vias.isEmpty()) e.Imp(31, m ? 55 : 59, vias);
    if (m) {
        const QString obs = e.Campo("OBSERVACAO_CERTIFICADO");
        if (!obs.trimmed().isEmpty()) {
            // Two lines of 82 characters at most: a text of 100 gives 82 on row 32 and 18 on row
            // 33, and characters past 164 are not printed.
            e.Imp(32, 10, RemoveCharCertificadoInspecao(f, obs.left(82).trimmed()));
            const QString resto = obs.mid(82);
            if (!resto.trimmed().isEmpty())
                e.Imp(33, 10, RemoveCharCertificadoInspecao(f, resto.left(82).trimmed()));
        }
        e.Imp(34, 20, AlinhaDireita(e.Campo("CIDADE"), 24), normal);
        e.Imp(34, 70, FormataDia(e.dataEmissao), normal);
        e.Imp(34, 90, MesPorExtenso(e.dataEmissao.month()), normal);
        e.Imp(34, 115, FormataAno(e.dataEmissao, true), normal);
    } else {
        e.Imp(35, 40, AlinhaDireita(e.Campo("CIDADE"), 24), normal);
        e.Imp(35, 81, FormataDia(e.dataEmissao), normal);
        e.Imp(35, 91, MesPorExtenso(e.dataEmissao.month()), normal);
        e.Imp(36, 120, FormataAno(e.dataEmissao), normal);
    }
}

}  // namespace

void ImprimeGuiaTransitoPedidoBrumalFonteval(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    static const LayoutPedidoEmLinhas kBrumalFonteval{11, 12, 2, 68, 92, 108, 6, 2, 76,
                                                      LayoutPedidoEmLinhas::Digitado};
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    // An empty report leaves only the issue date for the block to take from the state.
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    ImprimeLayoutPedidoEmLinhas(f, kBrumalFonteval, [&e](double peso, double quantidade) {
        e.peso = peso;
        e.quantidade = quantidade;
        ImprimeTotaisGuiaTransitoPedidoBrumalFonteval(e);
    });
}

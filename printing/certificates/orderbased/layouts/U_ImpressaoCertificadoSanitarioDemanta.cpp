/*
 * Prints the orders' products ten to a page, then the observation, and leaves the closing block to
 * the shared totals routine. That routine gets no totals as arguments, so the loop copies the
 * sums, consignee and destination to the form after each row, and a page break clears the totals
 * once the block is out. The lots are prepared before the first row and written after the last
 * block, both only when the report has rows.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioDemanta.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/hostdb/Decimal.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {
constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasPorPagina = 10;
constexpr int kLarguraPeca = 126;
}  // namespace

void ImprimeCertificadoSanitarioPedidoDemanta(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    // The form under the billing method C sits ten columns further left; the shared block follows Col.
    const int desloc = MetodoCPedido() ? -10 : 0;
    EstadoLayoutPedido e{f};
    q.First();
    if (!q.IsEmpty()) {
        e.consignatario = e.Campo("CONSIGNATARIO");
        e.destino = e.Campo("DESTINO");
    }
    e.linha = kPrimeiraLinha;
    int produtosImpressos = 0;
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos(QStringLiteral("/*PRG# 6111*/"));

    auto quebraSeCheia = [&] {
        // A full page is closed only when another row is wanted, since the callers ask just before
        // printing. Rows 12 to 21 hold ten products; the eleventh finds e.linha at 22 and breaks.
        if (e.linha - kPrimeiraLinha != kLinhasPorPagina) return;
        ImprimeTotaisCertificadoSanitarioPedido(f);
        e.linha = kPrimeiraLinha;
        e.Imp(e.ultimaLinhaProduto, desloc + 140, QStringLiteral("CONTINUA..."));
        f.RDprint1->Novapagina();
        e.peso = e.quantidade = 0;
        // The next page's block must not show this page's totals.
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
    };

    while (!q.Eof()) {
        quebraSeCheia();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        e.Imp(e.linha, desloc + 20, e.Campo("DESCRICAO"));
        e.Imp(e.linha, desloc + 98, FormataPeso(peso));
        e.Imp(e.linha, desloc + 117, FormataQuantidade(quantidade, 12));
        e.Imp(e.linha, desloc + 137, e.Campo("NATUREZA_VOLUME"));
        e.quantidade = hostdb::decimal::add(e.quantidade, quantidade);
        e.peso = hostdb::decimal::add(e.peso, peso);
        q.Next();
        e.ultimaLinhaProduto = e.linha;
        ++e.linha;
        ++produtosImpressos;
        // Refreshed after every product, because the very next pass may begin with the block that
        // needs them.
        f.Consignatario_Inicial = e.consignatario;
        f.Destino_Inicial = e.destino;
        f.Total_Formulario_Qtde = e.quantidade;
        f.Total_Formulario_Peso = e.peso;
        VerificaDiversosPedido(f);
    }

    if (produtosImpressos >= 10) e.Imp(e.ultimaLinhaProduto, desloc + 140, QStringLiteral("FINALIZADO   "));
    const QString texto = f.Memo1->Text();
    // A full page without memo lines is left as it is, or the separator would open a page of its
    // own. On a page just opened the asterisks are skipped, having no product above them.
    if (!f.Memo1->LineList().isEmpty() || e.linha - kPrimeiraLinha < kLinhasPorPagina) {
        quebraSeCheia();
        if (e.linha != kPrimeiraLinha) {
            e.Imp(e.linha, desloc + 15, RepeteCaractere(QLatin1Char('*'), 89), normal);
            ++e.linha;
        }
    }
    // Three pieces at most: the form's space; a single character is not printed.
    const int tamanho = int(texto.trimmed().size());
    const int acima[3] = {1, 126, 253};
    // The count goes by the trimmed length: 200 characters pass 1 and 126 but not 253, so two
    // pieces go out, of 126 and 74 characters when the memo has no outer blanks.
    for (int i = 0; i < 3 && tamanho > acima[i]; ++i) {
        quebraSeCheia();
        e.Imp(e.linha, desloc + 15,
              RemoveCharCertificadoInspecao(f, texto.mid(i * kLarguraPeca, kLarguraPeca).trimmed()));
        ++e.linha;
    }
    ImprimeTotaisCertificadoSanitarioPedido(f);
    // An exception during the print skips this call.
    if (temLinhas) lotes.Escreve();
}

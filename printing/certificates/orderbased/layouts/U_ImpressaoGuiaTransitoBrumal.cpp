#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoBrumal.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

constexpr int kPrimeiraLinha = 11;
constexpr int kLinhasPorPagina = 12;
constexpr int kColunaObservacao = 6;
constexpr int kColunaAsteriscos = 8;
constexpr int kAsteriscos = 73;

// The company's print parameters choose the short block: data printed and no freight on the note.
bool BlocoResumido(TF_CertificadoInspecao& f) {
    data::Query& q = *f.Q_Verifica_Imprime_Dados;
    if (q.IsEmpty()) return false;
    return q.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1 &&
           q.FieldByName(QStringLiteral("SOMA_FRETE_NOTA"))->AsInteger() == 0;
}

}  // namespace

void ImprimeGuiaTransitoPedidoBrumal(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    int linha = kPrimeiraLinha;
    double peso = 0, quantidade = 0;
    q.First();
    const QString consignatario = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    const QString destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos();

    auto imprimeTotais = [&] {
        if (BlocoResumido(f))
            ImprimeTotaisGuiaTransitoPedidoResumido(f);
        else
            ImprimeTotaisGuiaTransitoPedido(f);
    };
    auto cheia = [&] { return linha - kPrimeiraLinha == kLinhasPorPagina; };
    auto fechaPagina = [&] {
        imprimeTotais();
        f.RDprint1->Novapagina();
        peso = quantidade = 0;
        // The next page's block must not show this page's totals.
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
        linha = kPrimeiraLinha;
    };

    while (!q.Eof()) {
        if (cheia()) fechaPagina();
        const double p = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double qt = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        f.RDprint1->ImpF(linha, 10, q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), comp17);
        f.RDprint1->ImpF(linha, 68, FormataPeso(p), comp17);
        f.RDprint1->ImpF(linha, 92, FormataQuantidade(qt, 9), comp17);
        f.RDprint1->ImpF(linha, 108, q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(), comp17);
        quantidade += qt;
        peso += p;
        q.Next();
        ++linha;
        f.Consignatario_Inicial = consignatario;
        f.Destino_Inicial = destino;
        f.Total_Formulario_Qtde = quantidade;
        f.Total_Formulario_Peso = peso;
        VerificaDiversosPedido(f);
    }

    const QStringList memo = f.Memo1->LineList();
    if (!memo.isEmpty() || !cheia()) {
        if (cheia()) fechaPagina();
        if (linha != kPrimeiraLinha) {
            f.RDprint1->ImpF(linha, kColunaAsteriscos, RepeteCaractere(QLatin1Char('*'), kAsteriscos), normal);
            ++linha;
        }
        for (int i = 0; i < memo.size(); ++i) {
            if (cheia()) fechaPagina();
            if (i == 0 || linha == kPrimeiraLinha)
                f.RDprint1->ImpF(linha, kColunaObservacao, QStringLiteral("OBS : "), normal);
            // After the label: blanks in front would overwrite it.
            f.RDprint1->ImpF(linha, kColunaObservacao + 6, memo[i], normal);
            ++linha;
        }
    }
    imprimeTotais();
    if (temLinhas) lotes.Escreve();
}

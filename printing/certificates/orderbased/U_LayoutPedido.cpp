#include "printing/certificates/orderbased/U_LayoutPedido.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

bool BlocoResumidoPedido(TF_CertificadoInspecao& f) {
    data::Query& q = *f.Q_Verifica_Imprime_Dados;
    if (q.IsEmpty()) return false;
    return q.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1 &&
           q.FieldByName(QStringLiteral("SOMA_FRETE_NOTA"))->AsInteger() == 0;
}

void ImprimeLayoutPedidoEmLinhas(TF_CertificadoInspecao& f, const LayoutPedidoEmLinhas& l,
                                 const std::function<void()>& imprimeTotais) {
    data::Query& q = *f.Q_Relatorio;
    int linha = l.primeiraLinha;
    double peso = 0, quantidade = 0;
    q.First();
    const QString digitado = f.edit_consignatario->Text();
    const QString consignatario =
        l.consignatario != LayoutPedidoEmLinhas::DoRelatorio && !digitado.trimmed().isEmpty()
            ? (l.consignatario == LayoutPedidoEmLinhas::DigitadoAparado ? digitado.trimmed() : digitado)
            : q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    const QString destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos();

    auto cheia = [&] { return linha - l.primeiraLinha == l.linhasPorPagina; };
    auto fechaPagina = [&] {
        imprimeTotais();
        f.RDprint1->Novapagina();
        peso = quantidade = 0;
        // The next page's block must not show this page's totals.
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
        linha = l.primeiraLinha;
    };

    while (!q.Eof()) {
        if (cheia()) fechaPagina();
        const double p = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double qt = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        f.RDprint1->ImpF(linha, l.colunaDescricao, q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), comp17);
        f.RDprint1->ImpF(linha, l.colunaPeso, FormataPeso(p), comp17);
        f.RDprint1->ImpF(linha, l.colunaQuantidade, FormataQuantidade(qt, 9), comp17);
        f.RDprint1->ImpF(linha, l.colunaNatureza, q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(),
                         comp17);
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
    const int limite = l.limiteAsteriscos > 0 ? l.limiteAsteriscos : l.linhasPorPagina;
    if (!memo.isEmpty() || linha - l.primeiraLinha < limite) {
        if (cheia()) fechaPagina();
        if (linha != l.primeiraLinha) {
            f.RDprint1->ImpF(linha, l.colunaAsteriscos, RepeteCaractere(QLatin1Char('*'), l.asteriscos), normal);
            ++linha;
        }
        for (int i = 0; i < memo.size(); ++i) {
            if (cheia()) fechaPagina();
            if (i == 0 || linha == l.primeiraLinha)
                f.RDprint1->ImpF(linha, l.colunaObservacao, QStringLiteral("OBS : "), normal);
            // After the label: blanks in front would overwrite it.
            f.RDprint1->ImpF(linha, l.colunaObservacao + 6, memo[i], normal);
            ++linha;
        }
    }
    imprimeTotais();
    if (temLinhas) lotes.Escreve();
}

#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Dramor.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Tolmar.h"

using namespace certificados;

void ImprimeCertificadoSanitarioDramor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    // Whichever button started it; the preview offers the printing.
    t.RDprint1->OpcoesPreview.Preview = true;
    const RemetenteTolmar s = RegraRemetenteTolmar(*t.Q_Relatorio);
    TelaImpressao tela = t.TelaDeImpressao(
        [&t, &s](ContextoImpressao& c) { ImprimeTotaisCertificadoSanitarioTolmar(t, c, s); });
    FolhaRodape f;
    f.R0 = 11;
    f.N = 12;
    f.colunaObservacao = 9;
    f.colunaContinua = 124;
    f.produto = ProdutoTolmar(*t.Q_Relatorio);
    ImprimeRodape(tela, f, [&t](const QString& linha) { return t.RemoveChar(linha); });
}

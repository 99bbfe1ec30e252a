#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoQuissa.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

constexpr int kPrimeiraLinha = 15;
constexpr int kLinhasPorPagina = 10;
constexpr int kLargura = 132;

struct GuiaQuissa {
    TF_CertificadoInspecao& f;
    int linha = kPrimeiraLinha;
    double peso = 0, quantidade = 0;
    QString consignatario, destino;

    QString Campo(const char* nome) const { return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString(); }
    void Imp(int l, int c, const QString& texto, textprint::TFonte fonte = comp17) const {
        f.RDprint1->ImpF(l, c, texto, fonte);
    }
};

void ImprimeTotaisGuiaTransitoPedidoQuissa(GuiaQuissa& p) {
    TF_CertificadoInspecao& f = p.f;
    ++p.linha;
    const int r = p.linha;
    const bool transf = f.CheckBox2->Checked();
    p.Imp(r, 20, f.edit_notas->Text().isEmpty() ? p.Campo("NOTAS") : f.edit_notas->Text());
    p.Imp(r, 53, f.edSerie->Text());
    p.Imp(r, 77, FormataPeso(p.peso));
    p.Imp(r, 97, FormataQuantidade(p.quantidade, 9, 3));
    p.Imp(r, 114, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    p.Imp(r + 2, 34, transf ? f.edtPontoEmbarque->Text() : p.Campo("PONTO_EMBARQUE"));
    p.Imp(r + 2, 90, transf ? f.edtRemetente->Text() : p.Campo("REMETENTE"));
    p.Imp(r + 3, 34, transf ? f.edtMarca->Text() : p.Campo("MARCA"));
    p.Imp(r + 3, 90, !f.edit_consignatario->Text().isEmpty() ? f.edit_consignatario->Text()
                     : f.ImprimeDiversos                     ? QStringLiteral("DIVERSOS")
                                                             : p.consignatario);
    QString origem;
    if (transf)
        origem = f.edtEstabelecimentoOrigem->Text();
    else if (!p.Campo("ESTABELECIMENTO_ORIGEM").isEmpty())
        origem = p.Campo("ESTABELECIMENTO_ORIGEM");
    else
        origem = p.Campo("MARCA") + QStringLiteral(" - S.I.F ") + p.Campo("SIF");
    p.Imp(r + 4, 34, origem);
    p.Imp(r + 4, 90, transf ? f.edtEmbarcador->Text() : p.Campo("EMBARCADOR"));
    p.Imp(r + 5, 34, QStringLiteral("RODOVIARIO - ") + p.Campo("PLACA_VEICULO"));
    p.Imp(r + 5, 90, !f.edit_destino->Text().isEmpty() ? f.edit_destino->Text()
                     : f.ImprimeDiversos                ? QStringLiteral("DIVERSOS")
                                                        : p.Campo("DESTINO"));
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) p.Imp(r + 6, 34, hora);
    p.Imp(r + 6, 90, p.Campo("NUMERO_LACRE"));
    p.Imp(r + 8, 70, FormataVias(f.edVias->Value()));
    // This form is always dated the day it is printed.
    const QDate hoje = Hoje();
    p.Imp(r + 10, 95, FormataDia(hoje), normal);
    p.Imp(r + 10, 108, MesPorExtenso(hoje.month()), normal);
    p.Imp(r + 10, 131, FormataAno(hoje, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoQuissa(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    VerificacaoProdutosSelecao(QStringLiteral("/*PRG#8637*/"));
    GuiaQuissa p{f};
    q.First();
    p.consignatario = p.Campo("CONSIGNATARIO");
    p.destino = p.Campo("DESTINO");
    // The lots record the document once the last block has gone out.
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos();

    auto quebraSeCheia = [&] {
        if (p.linha - kPrimeiraLinha != kLinhasPorPagina) return;
        ImprimeTotaisGuiaTransitoPedidoQuissa(p);
        p.Imp(p.linha, 125, QStringLiteral("CONTINUA..."));
        p.linha = kPrimeiraLinha;
        f.RDprint1->Novapagina();
        // The screen's running totals start the new page with the page's own.
        p.peso = p.quantidade = 0;
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
    };

    while (!q.Eof()) {
        quebraSeCheia();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        p.Imp(p.linha, 5, p.Campo("DESCRICAO"));
        p.Imp(p.linha, 77, FormataPeso(peso));
        p.Imp(p.linha, 97, FormataQuantidade(quantidade, 9));
        p.Imp(p.linha, 114, p.Campo("NATUREZA_VOLUME"));
        p.quantidade += quantidade;
        p.peso += peso;
        q.Next();
        ++p.linha;
        f.Consignatario_Inicial = p.consignatario;
        f.Destino_Inicial = p.destino;
        f.Total_Formulario_Qtde = p.quantidade;
        f.Total_Formulario_Peso = p.peso;
        VerificaDiversosPedido(f);
    }

    QString texto = TextoEmUmaLinha(f.edObsGeral->Text().trimmed() + f.Memo1->Text().trimmed() +
                                    f.DBMemo1->Text().trimmed());
    if (!texto.trimmed().isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    while (!texto.isEmpty()) {
        quebraSeCheia();
        const QString peca = texto.left(kLargura);
        p.Imp(p.linha, 5, peca + RepeteCaractere(QLatin1Char('*'), kLargura - int(peca.size())));
        texto.remove(0, kLargura);
        ++p.linha;
    }
    while (p.linha - kPrimeiraLinha < kLinhasPorPagina) {
        p.Imp(p.linha, 5, RepeteCaractere(QLatin1Char('*'), kLargura));
        ++p.linha;
    }
    ImprimeTotaisGuiaTransitoPedidoQuissa(p);
    if (temLinhas) lotes.Escreve();
}

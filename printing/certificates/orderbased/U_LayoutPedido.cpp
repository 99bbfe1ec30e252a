#include "printing/certificates/orderbased/U_LayoutPedido.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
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
                                 const std::function<void(double peso, double quantidade)>& imprimeTotais) {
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
        imprimeTotais(peso, quantidade);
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
    imprimeTotais(peso, quantidade);
    if (temLinhas) lotes.Escreve();
}

void VerificacaoProdutosSelecao(const QString& marca) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Verifica"));
    Q.SQL().Add(QStringLiteral("SELECT ") + marca + QStringLiteral(" DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "));
    Q.SQL().Add(QStringLiteral("  FROM VELDA_MAT.NOTA_SAIDA         NOTA,"));
    Q.SQL().Add(QStringLiteral("       VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM,"));
    Q.SQL().Add(QStringLiteral("       VELDA_VEN.PRODUTO            PROD"));
    Q.SQL().Add(QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"));
    Q.SQL().Add(QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"));
    Q.SQL().Add(QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE=0)"));
    Q.Open();
    if (Q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
}

QDate DataEmissaoPedido(TF_CertificadoInspecao& f) {
    const QDate d = f.edit_data_emissao->Date();
    return d.isValid() ? d : Hoje();
}

QDate DataFaturamentoPedido(int empresa) {
    try {
        data::Query Q(&Data_Base(), QStringLiteral("Q_DataFaturamento"));
        Q.SQL().Add(QStringLiteral("SELECT Velda_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento "));
        Q.SQL().Add(QStringLiteral("  FROM dual "));
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
        Q.Open();
        if (!Q.IsEmpty()) {
            const QDate d = Q.FieldByName(QStringLiteral("Data_Faturamento"))->AsDateTime().date();
            if (d.isValid()) return d;
        }
    } catch (const std::exception&) {
    }
    return Hoje();
}

QString EstadoLayoutPedido::Campo(const char* nome) const {
    return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString();
}

void EstadoLayoutPedido::Imp(int l, int c, const QString& texto, textprint::TFonte fonte) const {
    f.RDprint1->ImpF(l, c, texto, fonte);
}

QString EstadoLayoutPedido::Consignatario(int maximo) const {
    const QString digitado = f.edit_consignatario->Text();
    if (!digitado.isEmpty()) return maximo < 0 ? digitado : digitado.left(maximo);
    return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario;
}

QString EstadoLayoutPedido::Destino() const {
    if (!f.edit_destino->Text().isEmpty()) return f.edit_destino->Text();
    return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Campo("DESTINO");
}

QString EstadoLayoutPedido::Notas() const {
    return f.edit_notas->Text().isEmpty() ? Campo("NOTAS") : f.edit_notas->Text();
}

QString EstadoLayoutPedido::Split(const ui::Edit* edit, const QString& valor) const {
    return f.CheckBox2->Checked() ? edit->Text() : valor;
}

QString EstadoLayoutPedido::Origem() const {
    if (f.CheckBox2->Checked()) return f.edtEstabelecimentoOrigem->Text();
    const QString estabelecimento = Campo("ESTABELECIMENTO_ORIGEM");
    if (!estabelecimento.isEmpty()) return estabelecimento;
    return Campo("MARCA") + QStringLiteral(" - S.I.F ") + Campo("SIF");
}

QString EstadoLayoutPedido::Vias() const {
    return f.edVias->Value() > 0 ? FormataVias(f.edVias->Value()) : QString();
}

void ValoresIniciaisPedido(EstadoLayoutPedido& e) {
    auto valor = [&](const ui::Edit* edit, const char* coluna) {
        return edit->Text().trimmed().isEmpty() ? e.Campo(coluna) : edit->Text();
    };
    e.consignatario = valor(e.f.edit_consignatario, "CONSIGNATARIO");
    e.destino = e.Campo("DESTINO");
    e.remetente = valor(e.f.edit_remetente, "REMETENTE");
    e.embarcador = valor(e.f.edit_embarcador, "EMBARCADOR");
    e.dataEmissao = DataEmissaoPedido(e.f);
}

void ImprimeLayoutPedidoCorrido(EstadoLayoutPedido& e, const LayoutPedidoCorrido& l,
                                const std::function<void()>& imprimeTotais) {
    TF_CertificadoInspecao& f = e.f;
    data::Query& q = *f.Q_Relatorio;
    e.linha = l.primeiraLinha;
    e.peso = e.quantidade = 0;
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos(l.marcaSelect);

    auto cheia = [&](int linhas) {
        const int usadas = e.linha - l.primeiraLinha;
        return l.quebraAoPassar ? usadas >= linhas : usadas == linhas;
    };
    auto fechaPagina = [&](int linhaContinua) {
        imprimeTotais();
        if (l.colunaContinua > 0)
            e.Imp(linhaContinua < 0 ? e.linha : linhaContinua, l.colunaContinua, QStringLiteral("CONTINUA..."));
        e.linha = l.primeiraLinha;
        f.RDprint1->Novapagina();
        e.peso = e.quantidade = 0;
        // The next page's block must not show this page's totals.
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
    };

    while (!q.Eof()) {
        if (cheia(l.linhasProduto)) fechaPagina(l.continuaNaUltimaLinhaProduto ? e.ultimaLinhaProduto : -1);
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        e.Imp(e.linha, l.colunaDescricao, e.Campo("DESCRICAO"));
        e.Imp(e.linha, l.colunaPeso, FormataPeso(peso, l.larguraPeso));
        e.Imp(e.linha, l.colunaQuantidade, FormataQuantidade(quantidade, l.larguraQuantidade));
        e.Imp(e.linha, l.colunaNatureza, e.Campo("NATUREZA_VOLUME"));
        e.quantidade += quantidade;
        e.peso += peso;
        if (l.linhaValidade) {
            const QString validade = e.Campo("producao_validade_produto").trimmed();
            if (f.CheckBox1->Checked() && !validade.isEmpty()) {
                ++e.linha;
                e.Imp(e.linha, 7, validade + RepeteCaractere(QLatin1Char('*'), 150 - int(validade.size())));
            }
        }
        q.Next();
        e.ultimaLinhaProduto = e.linha;
        ++e.linha;
        f.Consignatario_Inicial = e.consignatario;
        f.Destino_Inicial = e.destino;
        f.Total_Formulario_Qtde = e.quantidade;
        f.Total_Formulario_Peso = e.peso;
        VerificaDiversosPedido(f);
    }

    QStringList textos;
    if (l.comObsGeral) textos << f.edObsGeral->Text().trimmed();
    textos << f.Memo1->Text().trimmed();
    if (l.comObsGeral) textos << f.DBMemo1->Text().trimmed();
    QString texto = TextoEmUmaLinha(textos.join(l.brancoEntreTextos ? QStringLiteral(" ") : QString()));
    if (!texto.trimmed().isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    while (!texto.isEmpty()) {
        if (cheia(l.linhasObservacao)) fechaPagina(-1);
        const QString peca = texto.left(l.largura);
        e.Imp(e.linha, l.colunaObservacao, peca + RepeteCaractere(QLatin1Char('*'), l.largura - int(peca.size())));
        texto.remove(0, l.largura);
        ++e.linha;
    }
    while (e.linha - l.primeiraLinha < l.linhasObservacao) {
        e.Imp(e.linha, l.colunaObservacao, RepeteCaractere(QLatin1Char('*'), l.largura));
        ++e.linha;
    }
    imprimeTotais();
    if (temLinhas) lotes.Escreve();
}

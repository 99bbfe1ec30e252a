// The freight of a loading list on the detail screen's "Frete" tab: its rate and expenses, the
// automatic values from the carrier's freight calculation, "Calcular Frete", "Fechar Frete" /
// "Reabrir Frete", "&Alterar" behind a login with the freight right, the manual spread when the rate
// is left, and the container's agreed freight.

#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio_Frete.h"

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

namespace {

// The caption only shows the state: HabilitaBotoesFrete sets it from DATA_FECHAMENTO_FRETE, and
// b_FecharFreteClick reads that date, not the caption, to decide whether to close or reopen.
const QString kFecharFrete = QStringLiteral("Fechar Frete");
const QString kReabrirFrete = QStringLiteral("Reabrir Frete");

}  // namespace

// Creates the tab's queries and data sources without opening them; AbreConsultasFrete,
// AbreValorFrete and AtualizaValoresTela fill the parameters and open them. It has to run before
// CriaPaginaFrete, which binds its texts to the sources created here.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultasFrete() {
    Qr_TipoTabelaFrete = NovaConsulta(QStringLiteral("Qr_TipoTabelaFrete"));
    // Reads the saved row of the list, so an edit not yet posted does not count here. A routed
    // distance of 0 is turned into null and gives way to the sector's distance: 0 km with a sector
    // of 120 gives 120, while 85 km stays 85.
    Qr_TipoTabelaFrete->SQL().SetText(QStringLiteral(
        "SELECT VELDA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE(R.SEQUENCIAL_ROMANEIO) "
        "TIPO_CALCULO_TABELA_FRETE, VELDA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO(R.SEQUENCIAL_ROMANEIO) "
        "VALOR_FRETE_ROMANEIO_FAIXA_KM, NVL(DECODE(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0, NULL, R.KM_TOTAL_VIAGEM_ROTEIRIZACAO), "
        "SE.DISTANCIA_KM) TOTAL_KM_VIAGEM_ROTEIRIZACAO FROM VELDA_VEN.ROMANEIO R "
        "LEFT JOIN VELDA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA "
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    Q_Distancia_km = NovaConsulta(QStringLiteral("Q_Distancia_km"));
    // Selecting from DUAL gives one row even when the sector code matches nothing, so the distance
    // label always has a record behind it. A total of 0 falls back to the greatest distance
    // registered for that sector code.
    Q_Distancia_km->SQL().SetText(QStringLiteral(
        "SELECT NVL(DECODE(:TOTAL_KM, 0, NULL, :TOTAL_KM), (SELECT MAX(DISTANCIA_KM) FROM VELDA_VEN.SETOR_ENTREGA "
        "WHERE CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA)) DISTANCIA_KM FROM DUAL"));
    // The format is applied after each opening, since the query is closed and opened again
    // whenever the freight data is refreshed.
    Q_Distancia_km->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("DISTANCIA_KM"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        d.DataEvent(data::deDataSetChange);  // the labels show the format
    };
    Q_ValorFrete = NovaConsulta(QStringLiteral("Q_ValorFrete"));
    Q_ValorFrete->SQL().SetText(QStringLiteral(
        "SELECT VALOR_FRETE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    Q_ValorFrete->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_FRETE"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
        d.DataEvent(data::deDataSetChange);
    };
    DS_ValorFrete = NovaFonte(Q_ValorFrete, QStringLiteral("DS_ValorFrete"));
    DS_Distancia_km = NovaFonte(Q_Distancia_km, QStringLiteral("DS_Distancia_km"));
    // The carrier's freight calculation for the company, and its price of the list's sector and fleet.
    Q_ValoresTelaAutomatico = NovaConsulta(QStringLiteral("Q_ValoresTelaAutomatico"));
    // The inner join makes the result empty when the carrier has no freight calculation for the
    // company, and AtualizaValoresTela then assigns nothing. The price joins are outer: without a
    // price for the sector or the vehicle's type the row still comes, with a rate of 0.
    // VALOR_DESCARGA is per kilogram and rounded, so 12 per tonne shows as 0.01. The delivery
    // charge needs both the checkbox and more orders than QUANTIDADE_ENTREGA: with a limit of 5,
    // the sixth order brings it in.
    Q_ValoresTelaAutomatico->SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN NVL(C.UTILIZA_DESPESAS_DESCARGA, 0) = 1 THEN ROUND(NVL(C.VALOR_DESCARGA_TONELADA, 0) / 1000, 2) "
        "ELSE 0 END VALOR_DESCARGA, "
        "CASE WHEN :QUANTIDADE_PEDIDO > NVL(C.QUANTIDADE_ENTREGA, 0) AND :PAGAR_ENTREGA = 1 "
        "THEN ROUND(NVL(C.VALOR_ENTREGA, 0) / 1000, 2) ELSE 0 END VALOR_ENTREGA, "
        "CASE WHEN PI.TIPO_VALOR IS NULL OR PI.TIPO_VALOR = 'P' THEN 'Valor Frete (Kg)' WHEN PI.TIPO_VALOR = 'F' "
        "THEN 'Valor Frete' WHEN PI.TIPO_VALOR = 'C' THEN 'Frete Combinado' WHEN PI.TIPO_VALOR = 'M' "
        "THEN 'Valor Frete (Km)' ELSE '' END LABEL_FRETE, NVL(PF.VALOR, 0) VALOR_FRETE, "
        "NVL(C.UTILIZA_DESPESAS_PEDAGIO, 0) UTILIZA_DESPESAS_PEDAGIO, NVL(C.UTILIZA_DESPESAS_SEGURO, 0) "
        "UTILIZA_DESPESAS_SEGURO, NVL(C.UTILIZA_DESPESAS_DESCARGA, 0) UTILIZA_DESPESAS_DESCARGA, "
        "NVL(C.UTILIZA_DESPESAS_ADICIONAIS, 0) UTILIZA_DESPESAS_ADICIONAIS, NVL(C.PERMITE_ALTERAR_PEDAGIO, 0) "
        "PERMITE_ALTERAR_PEDAGIO, NVL(C.PERMITE_ALTERAR_SEGURO, 0) PERMITE_ALTERAR_SEGURO, "
        "NVL(C.PERMITE_ALTERAR_DESCARGA, 0) PERMITE_ALTERAR_DESCARGA, NVL(C.PERMITE_ALTERAR_DESP_ADICIO, 0) "
        "PERMITE_ALTERAR_DESP_ADICIO, C.VALOR_PEDAGIO, C.VALOR_SEGURO, C.VALOR_DESPESAS_ADICIONAIS, "
        "C.VALOR_DESCARGA_TONELADA, NVL(C.DESCONSIDERAR_CAPACIDADE, 0) DESCONSIDERAR_CAPACIDADE "
        "FROM VELDA_VEN.TRANSPORTADORA_FRETE_VENDA TF JOIN VELDA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = TF.ID_CALCULO_FRETE "
        "LEFT JOIN VELDA_VEN.PRECO_FRETE_DESTINO_ITEM PI ON PI.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO "
        " AND PI.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA "
        "LEFT JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO "
        "LEFT JOIN VELDA_VEN.PRECO_FRETE_DESTINO_FROTA PF ON PF.ID_PRECO_FRETE_DESTINO_ITEM = PI.ID_PRECO_FRETE_DESTINO_ITEM "
        " AND PF.CODIGO_TIPO = EQ.CODIGO_TIPO "
        "WHERE TF.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"));
    Q_ValoresTelaAutomatico->AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"VALOR_DESCARGA", "VALOR_ENTREGA"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.DataEvent(data::deDataSetChange);
    };
    DS_ValoresTelaAutomatico = NovaFonte(Q_ValoresTelaAutomatico, QStringLiteral("DS_ValoresTelaAutomatico"));
}

// Builds the controls of the tab and connects the handlers. The buttons btnCalcularFrete and
// btnFecharFrete and the page control pgc_dados_gerais are not created here and must exist
// already. When F_Faturamento is null the edits and the checkbox are still created, but stay
// unbound.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaFrete() {
    data::DataSource* ds = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pFrete);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of the next column
        return l;
    };
    auto valor = [this, ds](const QString& nome, const QString& campo, int x, int y) {
        auto* e = new ui::DBEdit(this, nome, pFrete);
        e->SetBounds(x, y, 110, 21);
        if (ds) e->Bind(ds, campo);
        return e;
    };
    auto texto = [this](const QString& nome, data::DataSource* fonte, const QString& campo, int x, int y) {
        auto* t = new ui::DBText(this, nome, pFrete);
        t->SetBounds(x, y, 130, 15);
        t->Bind(fonte, campo);
        return t;
    };
    LbValorFrete = rotulo(QStringLiteral("LbValorFrete"), QStringLiteral("Valor Frete (Kg)"), 8, 8);
    edtValorFrete = valor(QStringLiteral("edtValorFrete"), QStringLiteral("VALOR_FRETE_TABELA"), 8, 24);
    rotulo(QStringLiteral("lblValorDescarga"), QStringLiteral("Descarga"), 126, 8);
    edtValorDescarga = valor(QStringLiteral("edtValorDescarga"), QStringLiteral("VALOR_DESCARGA"), 126, 24);
    rotulo(QStringLiteral("lblValorPedagio"), QStringLiteral("Pedágio"), 244, 8);
    edtValorPedagio = valor(QStringLiteral("edtValorPedagio"), QStringLiteral("VALOR_PEDAGIO"), 244, 24);
    rotulo(QStringLiteral("lblValorSeguro"), QStringLiteral("Seguro"), 362, 8);
    edtValorSeguro = valor(QStringLiteral("edtValorSeguro"), QStringLiteral("VALOR_SEGURO"), 362, 24);
    rotulo(QStringLiteral("lblDespesaAdicional"), QStringLiteral("Despesa Adicional"), 480, 8);
    edtDespesaAdicional = valor(QStringLiteral("edtDespesaAdicional"), QStringLiteral("DESPESA_ADICIONAL_FRETE"), 480, 24);
    chkPagarEntrega = new ui::DBCheckBox(this, QStringLiteral("chkPagarEntrega"), pFrete);
    chkPagarEntrega->SetCaption(QStringLiteral("Pagar Taxa No. Entregas"));
    chkPagarEntrega->SetBounds(8, 56, 170, 17);
    // The checked and unchecked values are the 1 and 0 stored in PAGAR_ENTREGA; the automatic
    // values query compares its own parameter with the same 1.
    chkPagarEntrega->SetValueChecked(QStringLiteral("1"));
    chkPagarEntrega->SetValueUnchecked(QStringLiteral("0"));
    if (ds) chkPagarEntrega->Bind(ds, QStringLiteral("PAGAR_ENTREGA"));
    // This amount comes from the carrier's calculation, not from a column of the list, so it
    // changes only when AtualizaValoresTela opens that query again.
    DBTextValorEntrega = texto(QStringLiteral("DBTextValorEntrega"), DS_ValoresTelaAutomatico,
                               QStringLiteral("VALOR_ENTREGA"), 182, 58);
    rotulo(QStringLiteral("lblDistancia"), QStringLiteral("Distância Km"), 8, 84);
    DBTextDistancia = texto(QStringLiteral("DBTextDistancia"), DS_Distancia_km, QStringLiteral("DISTANCIA_KM"), 126, 84);
    rotulo(QStringLiteral("lblTotalFrete"), QStringLiteral("Total Frete"), 8, 104);
    DBTextValorFrete = texto(QStringLiteral("DBTextValorFrete"), DS_ValorFrete, QStringLiteral("VALOR_FRETE"), 126, 104);
    b_AlterarFrete = new ui::Button(this, QStringLiteral("b_AlterarFrete"), pFrete);
    b_AlterarFrete->SetCaption(QStringLiteral("&Alterar"));
    b_AlterarFrete->SetBounds(600, 22, 90, 25);

    // Of the edits created here only the rate reacts to being left: its exit redoes the manual
    // spread, while the expenses are just stored in the list.
    edtValorFrete->OnExit = [this](ui::Component& s) { DBEdit101Exit(s); };
    btnCalcularFrete->OnClick = [this](ui::Component& s) { b_CalcularFreteClick(s); };
    btnFecharFrete->OnClick = [this](ui::Component& s) { b_FecharFreteClick(s); };
    b_AlterarFrete->OnClick = [this](ui::Component& s) { b_AlterarFreteClick(s); };
    pgc_dados_gerais->OnChange = [this](ui::Component& s) { pgc_dados_geraisChange(s); };
}

// ---- Reading --------------------------------------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const {
    return ParametroTela(QStringLiteral("CALCULA_FRETE_AUTOMATICO"), 1);
}

// The employee is read again at each call, so a right granted or withdrawn while the screen is
// open counts at the next click or refresh. No employee row means no right.
bool TF_Faturamento_Detalhe_Romaneio::PermiteFecharFrete() {
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Numero(*Q_Funcionario, QStringLiteral("PERMITE_FECHAMENTO_FRETE_VENDA")) == 1;
}

// The closing date is the only mark of a closed freight. It is read from the list on screen, so it
// already counts once b_FecharFreteClick has filled or cleared the field.
bool TF_Faturamento_Detalhe_Romaneio::FreteFechado() const {
    return !CampoRomaneio(QStringLiteral("DATA_FECHAMENTO_FRETE")).toString().isEmpty();
}

// Refreshes what the tab shows. Qr_TipoTabelaFrete must be opened first because its kilometres are
// the parameter of the distance query; in the other order the distance would belong to the
// previous reading.
void TF_Faturamento_Detalhe_Romaneio::AbreConsultasFrete() {
    data::Query& r = Romaneio();
    Qr_TipoTabelaFrete->Close();
    Qr_TipoTabelaFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Qr_TipoTabelaFrete->Open();
    Q_Distancia_km->Close();
    Q_Distancia_km->ParamByName(QStringLiteral("TOTAL_KM"))
        ->SetAsFloat(Numero(*Qr_TipoTabelaFrete, QStringLiteral("TOTAL_KM_VIAGEM_ROTEIRIZACAO")));
    Q_Distancia_km->ParamByName(QStringLiteral("CODIGO_SETOR_ENTREGA"))
        ->SetAsFloat(Numero(r, QStringLiteral("CODIGO_SETOR_ENTREGA")));
    Q_Distancia_km->Open();
    AbreTabelaPreco();
    AbreValorFrete();
}

// Reads the total from the table instead of the list's own field, because the database procedures
// write VALOR_FRETE there and the list on screen does not see that by itself.
void TF_Faturamento_Detalhe_Romaneio::AbreValorFrete() {
    Q_ValorFrete->Close();
    Q_ValorFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_ValorFrete->Open();
}

void TF_Faturamento_Detalhe_Romaneio::AbreFretePedidoAutomatico() {
    Q_FretePedidoAutomatico->Close();
    Q_FretePedidoAutomatico->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_FretePedidoAutomatico->Open();
}

// A save in the middle of the freight work: committed, and the list back in edit.
void TF_Faturamento_Detalhe_Romaneio::GravaEContinua() {
    // When the list cannot be edited there is nothing to save, and the callers go on with the row
    // as it is stored.
    if (!RomaneioEmEdicao()) return;
    // Leaving the rate, the save must not run that exit again nor take the focus back to the rate.
    if (saindoDaTaxa_) {
        PostaRomaneio();
        return;
    }
    Grava();
    ListaEmEdicao();
}

// ---- Buttons ---------------------------------------------------------------------------------------------

// The freight buttons by mode, modality, closing right and closing. A freight that closing or invoicing
// requires (modality 0, or 3 charging the customer) is handled like modality 1: in automatic mode it
// can be calculated and closed, and in manual mode closing needs the right.
void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete() {
    // An empty modality becomes -1 because converting it to an integer would give 0, which is a
    // real modality with freight, and the buttons would be enabled for a list that has none
    // chosen.
    const QVariant chave = CampoRomaneio(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    const int modalidade = chave.toString().isEmpty() ? -1 : chave.toInt();
    const bool comFrete = modalidade == 0 || modalidade == 1 || modalidade == 3;
    const bool direito = PermiteFecharFrete();
    const bool aberto = !FreteFechado();
    auto fechar = [this](const QString& titulo, bool habilitado) {
        btnFecharFrete->SetCaption(titulo);
        btnFecharFrete->SetEnabled(habilitado);
    };
    // With a freight modality and the right, an open freight enables calculating, changing, the
    // tab and "Fechar Frete"; a closed one leaves only "Reabrir Frete". Without the right all of
    // these are disabled and the caption stays "Fechar Frete", even when the freight is closed.
    if (FreteAutomatico()) {
        const bool calcula = comFrete && direito && aberto;
        btnCalcularFrete->SetEnabled(calcula);
        fechar(comFrete && direito && !aberto ? kReabrirFrete : kFecharFrete, comFrete && direito);
        b_AlterarFrete->SetEnabled(calcula);
        TBS_frete->SetEnabled(calcula);
        // A modality without freight leaves the panel enabled: only a freight that cannot be
        // calculated now, because it is closed or the right is missing, locks it.
        Panel1->SetEnabled(!comFrete || calcula);
        if (calcula) {
            AbreConsultasFrete();
            ExibeTabelaPrecoBotoes();
        }
        // The orders' customer freight and apportion stay the user's unless the freight is closed.
        if (ModoFrete()) {
            // The flag is set before the grid is touched because the apportion column takes its
            // editing from it in the next statement.
            edicaoFreteAutomatico_ = !(comFrete && direito && !aberto);
            // A single order freighted by the company or the customer always decides its apportion.
            const bool unico = (vCodigoModalidadeFrete == 0 || vCodigoModalidadeFrete == 3) &&
                               Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->RecordCount() == 1;
            cxGrid2DBTableView1->GetColumnByFieldName(QStringLiteral("RATEIO_FRETE"))->Options.Editing =
                edicaoFreteAutomatico_ || unico;
            EdicaoFreteCliente(*cxGrid2DBTableView1, *Q_FretePedidoAutomatico);
        }
    } else if (comFrete) {
        fechar(direito && !aberto ? kReabrirFrete : kFecharFrete, direito);
    }
    // The button is only ever shown by this step, never hidden, and the bar is laid out again just
    // when the visibility really changes.
    if (btnFecharFrete->Enabled() && !ParametroTela(QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO"), 1) &&
        !btnFecharFrete->Visible()) {
        btnFecharFrete->SetVisible(true);
        OrganizaBarra();
    }
}

// Brings the carrier's agreed values into the list being edited. The four permissions are cleared
// first, so that each early return leaves the expenses not changeable instead of keeping the
// permissions of the previous carrier.
void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela() {
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    if (!Q_Parametros->Active() || Romaneio().State() != data::dsEdit || !Q_FretePedidoAutomatico->Active() ||
        !FreteAutomatico())
        return;
    data::Query& r = Romaneio();
    data::Query& v = *Q_ValoresTelaAutomatico;
    v.Close();
    v.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Numero(r, QStringLiteral("SEQUENCIAL_TRANSPORTADORA")));
    v.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Numero(r, QStringLiteral("CODIGO_EMPRESA")));
    v.ParamByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetAsFloat(Numero(r, QStringLiteral("ID_SETOR_ENTREGA")));
    v.ParamByName(QStringLiteral("CODIGO_VEICULO"))->SetAsFloat(Numero(r, QStringLiteral("CODIGO_VEICULO")));
    // The state is taken from the checkbox on screen, so a tick that has not yet reached the field
    // is already reflected in the delivery charge.
    v.ParamByName(QStringLiteral("PAGAR_ENTREGA"))->SetAsInteger(chkPagarEntrega->Checked() ? 1 : 0);
    v.ParamByName(QStringLiteral("QUANTIDADE_PEDIDO"))
        ->SetAsFloat(Numero(*Q_FretePedidoAutomatico, QStringLiteral("QUANTIDADE_PEDIDO")));
    v.Open();
    // Done before the test for an empty result, so distance and total are refreshed even for a
    // carrier without a calculation. It also opens Qr_TipoTabelaFrete, which the choice of the
    // rate further down reads.
    AbreConsultasFrete();
    if (v.IsEmpty()) return;
    // An expense can be changed only when the calculation both uses it and allows the change;
    // either one alone is not enough.
    auto permite = [&v](const char* utiliza, const char* altera) {
        return Numero(v, QString::fromLatin1(utiliza)) == 1 && Numero(v, QString::fromLatin1(altera)) == 1;
    };
    vPermiteAlterarPedagio = permite("UTILIZA_DESPESAS_PEDAGIO", "PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = permite("UTILIZA_DESPESAS_SEGURO", "PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = permite("UTILIZA_DESPESAS_DESCARGA", "PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = permite("UTILIZA_DESPESAS_ADICIONAIS", "PERMITE_ALTERAR_DESP_ADICIO");
    // The caption is set before the test for a closed freight, so a closed list also shows the
    // right kind of rate. b_CalcularFreteClick quotes this caption when the rate is missing.
    LbValorFrete->SetCaption(Texto(v, QStringLiteral("LABEL_FRETE")));
    // A closed freight, or one changed by hand, is never overwritten.
    if (FreteFechado() || !CampoRomaneio(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE")).toString().isEmpty()) return;
    // Type 1 is the table by kilometre range: the rate then comes from the database package
    // instead of the price for sector and fleet.
    const bool porFaixa = Numero(*Qr_TipoTabelaFrete, QStringLiteral("TIPO_CALCULO_TABELA_FRETE")) == 1;
    auto atribui = [&r](const char* campo, const QVariant& valor) {
        faturamento::Atribui(r.FieldByName(QString::fromLatin1(campo)), valor);
    };
    atribui("VALOR_FRETE_TABELA", porFaixa ? Qr_TipoTabelaFrete->FieldByName(QStringLiteral("VALOR_FRETE_ROMANEIO_FAIXA_KM"))->Value()
                                           : v.FieldByName(QStringLiteral("VALOR_FRETE"))->Value());
    atribui("VALOR_PEDAGIO", v.FieldByName(QStringLiteral("VALOR_PEDAGIO"))->Value());
    atribui("VALOR_SEGURO", v.FieldByName(QStringLiteral("VALOR_SEGURO"))->Value());
    atribui("DESPESA_ADICIONAL_FRETE", v.FieldByName(QStringLiteral("VALOR_DESPESAS_ADICIONAIS"))->Value());
    // Divided but not rounded, unlike the amount in the query: small prices per tonne would lose
    // too much once multiplied by the whole load.
    const double tonelada = Numero(v, QStringLiteral("VALOR_DESCARGA_TONELADA")) / 1000;
    const double capacidade = Numero(r, QStringLiteral("CAPACIDADE_CARGA"));
    const double bruto = Numero(*Q_PesoBruto, QStringLiteral("PESO_BRUTO"));
    // The discharge is charged on the vehicle's capacity when that covers the gross weight,
    // otherwise on the weight itself. At 50 per tonne, a capacity of 12000 and a weight of 10000
    // give 0.05 x 12000 = 600; with DESCONSIDERAR_CAPACIDADE at 1 the same load gives 500, and a
    // weight of 14000 gives 700.
    const bool pelaCapacidade = ComparaDecimais(3, capacidade, bruto) >= 0 &&
                                Numero(v, QStringLiteral("DESCONSIDERAR_CAPACIDADE")) != 1;
    atribui("VALOR_DESCARGA", tonelada * (pelaCapacidade ? capacidade : bruto));
}

// Saves the list, checks it, has the database calculate and then reads the results back. The save
// comes first because the price type query and the procedure both work on the stored row. There is
// no return after the refusals, so the method counts on Recusa to leave it.
void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja calcular o frete ?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    GravaEContinua();
    // Read for the saved carrier and sector instead of taken from the screen's query, which does
    // not return the type itself, only the caption derived from it.
    const QVariant tipoValor = faturamento::Valor(
        QStringLiteral("SELECT PI.TIPO_VALOR FROM VELDA_VEN.ROMANEIO R JOIN VELDA_VEN.TRANSPORTADORA_FRETE_VENDA TF "
                       "ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                       "JOIN VELDA_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF.ID_CALCULO_FRETE "
                       "JOIN VELDA_VEN.PRECO_FRETE_DESTINO_ITEM PI ON PI.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO "
                       "AND PI.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA WHERE R.SEQUENCIAL_ROMANEIO = :VALOR"),
        NumeroRomaneio());
    if (tipoValor.toString() == QLatin1String("K"))
        Recusa(QStringLiteral("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado "
                              "somente no programa de Fechamento Frete Venda."),
               ui::mtError);
    if (FreteFechado())
        Recusa(QStringLiteral("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta "
                              "operação deverá ser desfeito o fechamento do mesmo !"),
               ui::mtError);
    // A rate of 0 is refused like a missing one. The message takes the label's caption, so it
    // names the rate as the user sees it, for instance "Valor Frete (Km)".
    if (Numero(Romaneio(), QStringLiteral("VALOR_FRETE_TABELA")) == 0)
        Recusa(QStringLiteral("ATENÇÃO: Para calcular o frete é necessário informar o ") + LbValorFrete->Caption() +
                   QStringLiteral(", existente no quadro \"Fretes\" !"),
               ui::mtError);
    // False, because the calculation follows right after and a second recalculation of the orders
    // would be superfluous.
    validarFreteContainer(false);
    // An order's apportion or customer freight still being keyed is stored before the orders are read
    // again; the grid's reopening would drop it.
    if (detalhe::EmEdicao(Q_FretePedidoAutomatico)) Q_FretePedidoAutomatico->Post();
    data::Query calcula(&Data_Base(), QStringLiteral("Q_CalculaFrete"));
    calcula.SQL().SetText(
        QStringLiteral("BEGIN VELDA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO); END;"));
    calcula.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    calcula.ExecSQL();
    // The procedure commits nothing: the calculated freight is committed at once (the list was saved
    // before), so that "Frete Calculado !" holds and the session keeps no transaction behind it.
    Data_Base().CommitAtOnce();
    // The procedure changed the rows in the database only, so the orders and the total are opened
    // again before the message tells the user that the freight is calculated.
    AbreFretePedidoAutomatico();
    AbreConsultasFrete();
    ui::MessageDlg(QStringLiteral("Frete Calculado !"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    AbreTabelaPreco();
}

// Closing the freight is the right's: without it the button does nothing, whatever its state.
void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(ui::Component&) {
    if (!PermiteFecharFrete()) return;
    data::Query& r = Romaneio();
    if (CampoRomaneio(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toString().isEmpty())
        Recusa(QStringLiteral("Atenção! É necessário informar a Transportadora. Por favor verifique."));
    if (CampoRomaneio(QStringLiteral("CODIGO_VEICULO")).toString().isEmpty())
        Recusa(QStringLiteral("Atenção! É necessário informar o Veículo. Por favor verifique."));
    // Kept in a variable because the question and the action must agree: what the user confirmed
    // is what gets done, whatever the fields hold afterwards.
    const bool aberto = !FreteFechado();
    const QString pergunta = aberto ? QStringLiteral("Deseja fechar o cálculo do frete ?")
                                    : QStringLiteral("Deseja desfazer o fechamento do cálculo do frete ?");
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    if (!RomaneioEmEdicao()) return;
    if (aberto) {
        // Date and user are written together and cleared together. The date is the one that
        // FreteFechado tests, and it comes from the server so that workstations with different
        // clocks record comparable times.
        r.FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->SetAsDateTime(DataHoraServidor());
        r.FieldByName(QStringLiteral("USUARIO_FECHAMENTO_FRETE"))->SetAsString(UsuarioAtual());
    } else {
        r.FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->Clear();
        r.FieldByName(QStringLiteral("USUARIO_FECHAMENTO_FRETE"))->Clear();
    }
    // The closing is saved before the buttons are set, since HabilitaBotoesFrete opens queries
    // that read the stored list.
    GravaEContinua();
    HabilitaBotoesFrete();
}

// Saves pending work, asks for a login and opens the freight form on the same list. The right is
// checked for the user who logged in there, not for the one using the screen, so a colleague with
// the right can authorise the change.
void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(ui::Component&) {
    GravaEContinua();
    std::unique_ptr<TF_Login_Confirmacao> login(CriaForm<TF_Login_Confirmacao>(this));
    login->ShowModal();
    if (!login->conectou) return;
    const QVariant permite = faturamento::Valor(
        QStringLiteral("SELECT NVL(PERMITE_FECHAMENTO_FRETE_VENDA, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = :VALOR"),
        login->current_user);
    // A null answer converts to 0 and is therefore refused, just like an employee without the
    // right.
    if (permite.toInt() == 0) Recusa(QStringLiteral("Usuário sem permissão para alterar o frete !"), ui::mtError);
    F_Faturamento->GravandoFreteRomaneio = true;
    // Clears the flag on every way out, including an exception from the form. Locals are destroyed
    // in reverse order, so the form is freed first and the flag is still set while that happens.
    struct Limpa {
        ~Limpa() { F_Faturamento->GravandoFreteRomaneio = false; }
    } limpa;
    auto* f = new TF_Faturamento_Detalhe_Romaneio_Frete(this, this);
    struct Libera {
        ui::Form* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->AlteraRegistro(&Romaneio());
    ListaEmEdicao();
}

// ---- The rate and the container --------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(ui::Component&) {
    // Runs when the rate is left. In manual mode it checks the container, spreads the freight and
    // applies the ICMS retention; in automatic mode it only refreshes the total, since there the
    // calculation waits for its button.
    F_Faturamento->grava_romaneio = false;
    saindoDaTaxa_ = true;
    // Resets the flag also when the missing vehicle is refused or the spread fails. If it stayed
    // set, GravaEContinua would keep posting without its normal save and without putting the list
    // back in edit.
    struct Saida {
        bool& saindo;
        ~Saida() { saindo = false; }
    } saida{saindoDaTaxa_};
    if (!FreteAutomatico()) {
        if (CampoRomaneio(QStringLiteral("CODIGO_VEICULO")).toString().isEmpty())
            Recusa(QStringLiteral("ATENÇÃO! É necessário informar o veículo."));
        validarFreteContainer(false);
        RecalculaFretePedidos();
        if (vReterICMSFrete) CalculaRetencaoICMSFrete();
        // RecalculaFretePedidos has already opened this grid, but before the retention was
        // calculated, so it is opened again here.
        AbrePedidoFrete();
    }
    AbreValorFrete();
}

// Automatic mode only reads the orders again, without recalculating; manual mode does the spread
// at once. Either way the columns are adjusted last, on the grid that belongs to the mode.
void TF_Faturamento_Detalhe_Romaneio::RecalculaFretePedidos() {
    if (FreteAutomatico()) {
        AbreFretePedidoAutomatico();
        VisibilidadeColunasFrete(*cxGrid2DBTableView1, *Q_FretePedidoAutomatico);
        return;
    }
    RecalculaFreteManual();
    VisibilidadeColunasFrete(*cxGrid1DBTableView1, *Q_PedidoFrete);
}

// Settles the rate, saves the list and lets the database spread the freight over the orders.
// Without a positive rate or without a vehicle nothing is spread: the freight is set to 0 and the
// orders are just read again.
void TF_Faturamento_Detalhe_Romaneio::RecalculaFreteManual() {
    data::Query& r = Romaneio();
    Qr_TipoTabelaFrete->Close();
    Qr_TipoTabelaFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Qr_TipoTabelaFrete->Open();
    const bool porFaixa = Numero(*Qr_TipoTabelaFrete, QStringLiteral("TIPO_CALCULO_TABELA_FRETE")) == 1;
    // No freight; an empty one already reads as none, so opening the screen changes nothing.
    auto zeraFrete = [this, &r] {
        if (!RomaneioEmEdicao() || Numero(r, QStringLiteral("VALOR_FRETE")) == 0) return;
        r.FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(0);
    };
    // Only an empty rate is filled from the range table. A 0 typed by the user is not empty, so it
    // stays and ends in the branch without freight below.
    if (CampoRomaneio(QStringLiteral("VALOR_FRETE_TABELA")).toString().isEmpty()) {
        if (!porFaixa) {
            zeraFrete();
        } else if (RomaneioEmEdicao()) {
            r.FieldByName(QStringLiteral("VALOR_FRETE_TABELA"))
                ->SetValue(Qr_TipoTabelaFrete->FieldByName(QStringLiteral("VALOR_FRETE_ROMANEIO_FAIXA_KM"))->Value());
            GravaEContinua();
        }
    }
    // An empty rate without a range table also arrives here after its freight was zeroed; the
    // second zeraFrete then finds 0 and does nothing.
    if (Numero(r, QStringLiteral("VALOR_FRETE_TABELA")) <= 0 ||
        CampoRomaneio(QStringLiteral("CODIGO_VEICULO")).toString().isEmpty()) {
        zeraFrete();
        AbrePedidoFrete();
        return;
    }
    // The procedure receives only the list's number, so rate and vehicle have to be stored before
    // it runs. The order being edited is posted too, because reopening the grid would drop it.
    GravaEContinua();
    if (detalhe::EmEdicao(Q_PedidoFrete)) Q_PedidoFrete->Post();
    // The grid is read again also when the spread fails.
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio* tela;
        ~Reabre() { tela->AbrePedidoFrete(); }
    } reabre{this};
    data::Query calcula(&Data_Base(), QStringLiteral("Q_CalculaFreteManual"));
    calcula.SQL().SetText(QStringLiteral("BEGIN VELDA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO); END;"));
    calcula.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    calcula.ExecSQL();
    // The spread follows the list saved above: committed at once, as that save was.
    Data_Base().CommitAtOnce();
}

// Compares the list's freight with the one agreed on its orders' containers and offers to take the
// latter. The greatest value counts, not the sum: containers of 1200 and 1500 against a list of
// 1300 offer 1500. With recalcularTotal the orders are recalculated too; both calls above pass
// false because their own calculation follows.
void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal) {
    data::Query q(&Data_Base(), QStringLiteral("Q_FreteContainer"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(C.VALOR_FRETE), 0) VALOR_FRETE, COUNT(DISTINCT C.ID_CONTAINER) CONTAINERS "
        "FROM VELDA_VEN.CONTAINER C JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    q.Open();
    data::Query& r = Romaneio();
    const double container = Numero(q, QStringLiteral("VALOR_FRETE"));
    const double lista = Numero(r, QStringLiteral("VALOR_FRETE"));
    // An aggregate without grouping returns a row even without containers, so their count decides,
    // not an empty result. Containers without a value read as 0, and a list with a freight above
    // that still brings up the question.
    if (Numero(q, QStringLiteral("CONTAINERS")) < 1 || container == lista) return;
    const QString formato = r.FieldByName(QStringLiteral("VALOR_FRETE"))->DisplayFormat();
    // Uses the field's own format so that both amounts look as they do on screen, and a plain
    // conversion when it has none.
    auto formata = [&formato](double v) { return formato.isEmpty() ? rtl::FloatToStr(v) : rtl::FormatFloat(formato, v); };
    const QString texto = QStringLiteral("O Valor do Frete informado no Container(") + formata(container) +
                          QStringLiteral(") está diferente do valor informado no Fechamento dessa tela(") + formata(lista) +
                          QStringLiteral(").\r\nDeseja usar o valor informado no Container?");
    if (ui::MessageBox(texto, QStringLiteral(".:: Atenção ::."), ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES) return;
    // The list must be in edit before the field is assigned. Answering no leaves before this
    // point, with the list untouched.
    ListaEmEdicao();
    r.FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(container);
    if (recalcularTotal) RecalculaFretePedidos();
}

// In freight mode the other page posts the list and refreshes the freight.
void TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange(ui::Component&) {
    if (!TBS_frete->TabVisible()) return;
    PostaRomaneio();
    AtualizaValoresTela();
    HabilitaBotoesFrete();
    Q_PesoBruto->Close();
    Q_PesoBruto->Open();
    AbreConsultasFrete();
    ExibeTabelaPreco();
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Limpar a pesquisa</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Contatos</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Opções do contato</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>Arquivo %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Mensagens</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Enviar a mensagem</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Entregue</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>Não enviada</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Lida</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Enviada</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 não lidas</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>Você</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Apelido</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Todos os formatos de imagem suportados</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Reservar espaço agora</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Anexar um arquivo</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Criptografia simples</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Um produto Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensagens com Enter</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>Confirmação</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Conexão recusada ou tempo de espera esgotado. Verifique sua conexão com a internet e tente novamente</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>O novo contato foi criado com sucesso!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Contato excluído com sucesso</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contatos</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Criar DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Não foi possível criar o arquivo DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Criar arquivo único</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>Criar unidade virtual</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Criando arquivo único</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Criando unidade virtual</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descompactando</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descriptografar</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>O arquivo não pode ser descriptografado. Conteúdo ilegível ou DNA incorreto</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descriptografando</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Excluir conversa</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Excluir a conversa atual?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Deseja excluir </translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Criptografia dupla</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Baixando</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Armazenamento dinâmico (Recomendado)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>Este não é um endereço de e-mail válido</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Proprietário do arquivo</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Criptografando</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Não foi possível criar a unidade virtual. Verifique o local e o espaço livre.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Se quiser que os arquivos criptografados sejam salvos em outra pasta, você deve selecioná-la</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Formato de arquivo incorreto ou não suportado</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>A imagem selecionada é pequena demais para conter o arquivo selecionado. Escolha uma imagem maior.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Erro ao enviar o código. Verifique seu e-mail e sua conexão com a internet</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Selecione um tamanho menor</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>O tamanho da unidade excederá o espaço disponível em disco.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>O usuário que você está tentando registrar já existe</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>O código é válido por 5 minutos. Solicite o código novamente</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extrair</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extraindo</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Você não definiu o nome do arquivo a extrair.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destino dos arquivos</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Escolha como os arquivos de destino serão salvos</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>Lista de arquivos</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>Não foi possível descriptografar o arquivo "%1": o conteúdo está danificado ou não é um arquivo criptografado.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>Não foi possível descriptografar o arquivo "%1": ele foi criptografado com uma chave que você e este contato não compartilham mais (por exemplo, uma de antes de o contato ser excluído e adicionado novamente). Peça ao contato que o envie novamente.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>O arquivo "%1" não foi enviado: o nome dele não chegaria ao contato como está (contém um caractere de controle ou de formatação, ou é um nome reservado a arquivos de trabalho). Renomeie-o e envie-o novamente.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>O arquivo "%1" não foi enviado: %2 não está mais conectado a você.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Erro ao ler o arquivo. Arquivo inválido ou danificado.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>O arquivo "%1" foi salvo na pasta %2</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Arquivo a ocultar</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Arquivo a extrair</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>Este arquivo é grande demais para ser enviado. O maior arquivo que pode ser enviado tem %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Buscar contatos</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Terminamos</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>As mensagens desta conversa são criptografadas de ponta a ponta.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Gerando árvore de diretórios</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Sobre o Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Adicionar contato</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Empacota toda a seleção em um único arquivo criptografado</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descriptografar arquivos</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Excluir contato</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Este contato não está disponível</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>O tamanho da unidade é variável e não é reservado espaço para os arquivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Criptografar arquivos e pastas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adicionando arquivos à unidade virtual ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Mantém os arquivos originais após a operação</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Este contato ainda não aceitou sua solicitação</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>O arquivo criptografado assume o lugar e o nome do original</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Entrando...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>O tamanho da unidade é fixo e pode ser reservado na criação</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Criptografar só para mim. Os arquivos só poderão ser descriptografados por este usuário.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Criptografar com um DNA independente. Você pode distribuir o DNA por conta própria às pessoas a quem quer dar acesso aos arquivos.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>Imagens</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importar unidade existente</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>O nome de usuário não existe</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Código inválido</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Não foi possível ler o arquivo DNA. Formato ilegível ou arquivo danificado</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>O nome do arquivo não é válido.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>Não foi possível ler a imagem. Escolha outra imagem.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Usuário ou senha inválidos.</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Convite enviado</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Convidar</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Convidar um amigo que não está no Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Convidar um amigo</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… e mais %1</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>Estes arquivos mudaram enquanto eram lidos. Foram mantidos como estão e suas saídas não foram mantidas:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>Estes arquivos não existiam mais ou não puderam ser lidos quando chegou a vez deles:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>Estas entradas foram deixadas de fora:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Saídas gravadas: %1, ao lado de seus originais.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Saídas gravadas: %1, em %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>pasta, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>um link que não leva a lugar nenhum</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>um link que leva de volta a uma pasta acima dele</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>o caminho é longo demais</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>não há espaço livre no disco</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>não encontrado</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>permissão negada</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>um pipe</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>somente leitura</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>um socket</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Saídas gravadas com o próximo nome livre porque já havia um arquivo com esse nome: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Parou em %1: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Manter arquivos originais</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Manter a estrutura de pastas de origem</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Não foi possível gerar as chaves da conta. Nada foi registrado; tente novamente.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Força da senha: Boa</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Força da senha: Inaceitável</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Força da senha: Baixa</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Força da senha: Média</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Força da senha: Alta</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Força da senha: Muito baixa</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unidade Virtual do Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Mudança de idioma</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>Idioma escolhido:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Seleção de idioma</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Links que não levam a lugar nenhum foram deixados de fora:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Procurar DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Eu</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Escreva a mensagem</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Ainda não enviada: a chave deste contato está ausente ou não é válida. A mensagem será enviada assim que a chave for válida.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>Não enviada: este contato não está mais conectado a você. A mensagem será enviada se ele adicionar você novamente.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>Esta mensagem é longa demais para ser enviada. Reduza-a para no máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>Esta mensagem não pôde ser descriptografada.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>Nada foi cifrado: estes nomes não voltariam de um arquivo cifrado como são. Renomeie-os e comece de novo:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>Nova mensagem de</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>Novo nome</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Este é o assistente para a criação de uma nova unidade virtual. Ele vai guiá-lo por todo o processo. Uma unidade virtual é um arquivo físico criptografado que pode funcionar como contêiner de arquivos e pastas.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Criar nova unidade virtual</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Ainda sem conta? Cadastre-se!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Nenhuma câmera foi encontrada neste computador.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Sem criptografia (não recomendado)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Nenhum arquivo foi selecionado</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>Nenhuma notificação</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Este contato não é válido.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Nenhuma unidade virtual aberta</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Estes itens vêm depois de um arquivo empacotado e não foram descriptografados:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Não encontrado</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Notificações</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>O usuário informado deve ter entrado 'Online' anteriormente.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>Não é possível contatar o serviço: você está trabalhando offline. Mensagens e contatos não são atualizados até que você entre novamente online.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>Abrir DNA</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>Não foi possível abrir: o iniciador da área de trabalho (xdg-open) está ausente ou falhou. Instale o xdg-utils ou abra você mesmo:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Abrir arquivo...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Abrir arquivos</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Abrir pastas</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operação cancelada</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partição selecionada</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Tamanho da partição</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>A senha precisa de pelo menos 8 caracteres</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>As senhas não coincidem</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Espaço restante</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repetir senha</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Substituir originais</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Esta opção excluirá permanentemente os arquivos depois de criptografá-los. Use-a com cuidado.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Tirar de novo</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>Salvar DNA...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Não foi possível salvar o arquivo nessa pasta.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Salvar na mesma pasta</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Salvar nova unidade virtual como ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Selecionar arquivo</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Selecionar imagem</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Imagem:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Selecionar individualmente</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Não foi possível enviar o arquivo.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Enviando código de validação</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>Não foi possível acessar o serviço em %1.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Meu nome</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>O nome precisa de pelo menos 5 caracteres</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Ver perfil</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Unidade de tamanho</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Estes itens não puderam ser lidos e foram ignorados:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Pasta específica</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA independente</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>O programa não pode iniciar: não é possível gravar nesta pasta (ela é somente leitura ou falta permissão de gravação):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Capacidade fixa</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extrair de imagem</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar em imagem</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>Esta imagem é pequena demais para esconder qualquer arquivo nela. Escolha uma imagem maior.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>O arquivo selecionado é maior do que sua imagem comporta. Tamanho máximo do arquivo:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>A imagem selecionada é pequena demais para conter o arquivo escolhido. Tamanho mínimo da imagem:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografia</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Esteganografia concluída com sucesso</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Parando a operação ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Descriptografado com sucesso</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Criptografia concluída com sucesso</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extração concluída com sucesso</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Tirar foto</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nome da unidade</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Ocorreu um erro. Verifique a existência dos arquivos envolvidos e do seu DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Não foi possível abrir o arquivo DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA não selecionado</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Arquivo não selecionado</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Pasta não selecionada</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Imagem não selecionada</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Usuário criado com sucesso</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>Este nome de usuário já está em uso</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Usuário ou e-mail</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nome de usuário</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Adicionado à unidade virtual: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Excluído da unidade virtual: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>Arquivos que não puderam ser lidos não foram adicionados:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>Não é possível abrir a unidade virtual:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>Não foi possível salvar a unidade virtual; a lista mostra o que ela contém:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>o arquivo está danificado ou incompleto.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>seu diretório não comporta tantas entradas.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>o arquivo está em uso por outra operação ou programa.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>o disco informou um erro ao ler ou gravar o arquivo.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>seu cabeçalho não abre com a sua chave: o arquivo está danificado ou foi substituído por uma unidade que não é sua.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>o arquivo não existe.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>não há espaço suficiente no disco.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>o arquivo não é uma unidade virtual.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>a permissão para usar o arquivo foi negada.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>o arquivo está em um disco ou pasta somente leitura.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>o arquivo no disco não é mais a unidade que foi aberta (foi substituído ou alterado em outro lugar), e nada foi gravado nele. Abra a unidade novamente pela lista.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>Um arquivo de recuperação ao lado desta unidade (nome terminado em .journal) não foi criado para esta unidade no estado atual, ou não pode ser lido. Ele não foi usado e foi deixado como estava. Mova-o para outro lugar para poder alterar esta unidade.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Sua unidade virtual foi bloqueada temporariamente. Minutos restantes:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>A unidade selecionada não pertence a este usuário.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Válido</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Validando código</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Código de validação</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Um código de validação foi enviado para o seu e-mail. Digite-o abaixo.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Precisamos saber que é você</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>Pasta criptografada do Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Entrar no Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Registro no Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique sua conexão para realizar esta operação.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nome e tamanho da unidade</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unidade virtual criada com sucesso</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Lista de unidades virtuais</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Segurança da unidade virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Como deseja criptografar esta unidade?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Armazenamento da unidade virtual</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuais</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quer ser seu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>O Velmorant tentará ser executado. Mas, para obter os melhores resultados, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>é necessária uma resolução mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>A resolução da sua tela é pequena demais para o Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Nenhum arquivo selecionado</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Para fins de criptografia, a imagem deve estar no formato BMP. Como esse formato é diferente do escolhido, faremos a conversão para você. Você concorda?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Quem é você?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Digitando ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Senha incorreta</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sim</translation>
    </message>
</context>
</TS>

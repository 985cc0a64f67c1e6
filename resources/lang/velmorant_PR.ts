<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Apelido</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Anexar um arquivo</translation>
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
        <source>:creating_unique_file:</source>
        <translation>Criando arquivo único</translation>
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
        <source>:decrypting:</source>
        <translation>Descriptografando</translation>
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
        <source>:email:</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Criptografando</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>O usuário que você está tentando registrar já existe</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Buscar contatos</translation>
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
        <source>:hint_about_velmorant:</source>
        <translation>Sobre o Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Adicionar contato</translation>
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
        <source>:hint_encrypt_file:</source>
        <translation>Criptografar arquivos e pastas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adicionando arquivos à unidade virtual ...</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Este contato ainda não aceitou sua solicitação</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>O nome de usuário não existe</translation>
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
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Mudança de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Seleção de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Eu</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Escreva a mensagem</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Este contato não é válido.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Não encontrado</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Ver perfil</translation>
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
        <source>:steganography:</source>
        <translation>Esteganografia</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Usuário ou e-mail</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique sua conexão para realizar esta operação.</translation>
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
        <source>:writting_msg_cnt:</source>
        <translation>Digitando ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sim</translation>
    </message>
</context>
</TS>

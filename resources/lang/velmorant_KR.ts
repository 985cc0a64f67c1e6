<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>파일 첨부</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant 제품</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter 키로 메시지 보내기</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>연결이 거부되었거나 대기 시간이 초과되었습니다. 인터넷 연결을 확인하고 다시 시도하세요</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>새 연락처가 추가되었습니다!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>연락처가 삭제되었습니다</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>단일 파일 만드는 중</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>복호화</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>복호화 중</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>대화 삭제</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>현재 대화를 삭제할까요?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>삭제하시겠습니까: </translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>암호화</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>암호화 중</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>추가하려는 사용자가 이미 있습니다</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>연락처 검색</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>이 대화의 메시지는 종단 간 암호화됩니다.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>디렉터리 트리 만드는 중</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant 정보</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>연락처 추가</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>파일 복호화</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>연락처 삭제</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>이 연락처는 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>파일 및 폴더 암호화</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>가상 드라이브에 파일 추가 중 ...</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>이 연락처가 아직 요청을 수락하지 않았습니다</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>사용자 이름이 존재하지 않습니다</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>초대를 보냈습니다</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>초대</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Velmorant를 사용하지 않는 친구 초대</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>친구 초대</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>언어 변경</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>언어 선택</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>불러오는 중...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>나</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>메시지를 입력하세요</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>유효하지 않은 연락처입니다.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>찾을 수 없습니다</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>프로필 보기</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>이미지에서 꺼내기</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>이미지에 숨기기</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>스테가노그래피</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>사용자 이름 또는 이메일</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>이 작업을 하려면 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>가상 유닛</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>님이 친구가 되고 싶어 합니다.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant를 실행해 보겠습니다. 하지만 최상의 결과를 얻으려면 </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>최소 1024x768 해상도가 필요합니다</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>화면 해상도가 Velmorant에 비해 너무 작습니다.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>입력 중 ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>예</translation>
    </message>
</context>
</TS>
